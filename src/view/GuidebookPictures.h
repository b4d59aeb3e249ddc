#pragma once

#include "view/PictureScene.h"

#include <vector>

namespace drovenne {

class ModelLibrary;

// What each guidebook page shows on its tile, from the game's own models:
// the warehouse, hubs, buildings, wires, parcels, a river and its bridge, a
// railway, coin tiles and parks. Pages past the last show nothing.
std::vector<PicturePart> GuidebookPicture(int page, const ModelLibrary& models);

} // namespace drovenne
