#pragma once

namespace platform::shaders {

// Flat-shaded meshes: one directional light, ambient, night emission.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// The 2-D pass: rounded rectangles with a soft edge and lines of text from
// an atlas, in one instanced draw per atlas page.
extern const char* const UiVertex;
extern const char* const UiFragment;

} // namespace platform::shaders
