#pragma once

#include "view/models/Model.h"
#include "view/models/ModelReader.h"

namespace drovenne {

// Builds the model's meshes: primitives of one colour join into one part,
// parts in the order their colours first appear.
Model BuildModel(const ModelDescription& description);

} // namespace drovenne
