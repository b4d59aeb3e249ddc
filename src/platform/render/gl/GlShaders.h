#pragma once

namespace platform::shaders {

// Flat-shaded meshes: one directional light, ambient, night emission.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// 2-D rounded rectangles with a soft edge.
extern const char* const QuadVertex;
extern const char* const QuadFragment;
// 2-D text from a coverage texture.
extern const char* const TextVertex;
extern const char* const TextFragment;

} // namespace platform::shaders
