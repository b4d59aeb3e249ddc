#pragma once

#include "platform/render/Renderer.h"
#include "view/JoinedMesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drovenne {

// A running hash of the pieces a layer was built from.
class Signature {
public:
    void Add(std::uint64_t value) { hash_ = (hash_ ^ value) * 1099511628211ULL; }
    void Add(const void* pointer) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
    void Add(float value);
    void Add(glm::vec3 value);
    void Add(glm::vec4 value);
    // Its sizes and a few of its vertices: a path rebuilt between other
    // places moves at least one of them.
    void Add(const platform::MeshData& mesh);
    void Add(const glm::mat4& transform);

    friend bool operator==(const Signature&, const Signature&) = default;

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// Opaque pieces the map shows each frame (wires, scenery, ground) drawn as
// one joined mesh, which is built and uploaded again only on a frame whose
// pieces differ from those it was built from.
class JoinedLayer {
public:
    explicit JoinedLayer(platform::Renderer& renderer) : renderer_(renderer) { }
    ~JoinedLayer();
    JoinedLayer(const JoinedLayer&) = delete;
    JoinedLayer& operator=(const JoinedLayer&) = delete;

    // Starts the frame's list of pieces.
    void Begin();
    // The piece must stay as it is until Draw.
    void Add(const platform::MeshData& mesh, const glm::mat4& transform, const platform::Material& colour,
        bool isMapWound = false);
    // Rebuilds if the pieces changed, then draws them tinted by `tint`.
    void Draw(const platform::Material& tint = {});

    std::size_t Builds() const { return builds_; }

private:
    struct Piece {
        const platform::MeshData* mesh = nullptr;
        glm::mat4 transform{1.0F};
        platform::Material colour;
        bool isMapWound = false;
    };

    platform::Renderer& renderer_;
    std::vector<Piece> pieces_;
    Signature frame_;
    Signature built_;
    bool hasBuilt_ = false;
    JoinedMesh joined_;
    platform::MeshHandle mesh_;
    std::size_t builds_ = 0;
};

} // namespace drovenne
