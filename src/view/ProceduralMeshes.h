#pragma once

#include "platform/render/Renderer.h"

#include <cstddef>
#include <vector>

namespace drovenne {

// The generated meshes of the map (wires, rivers, tracks, ground), each
// uploaded when first seen and again only when its owner's mesh changes.
class ProceduralMeshes {
public:
    explicit ProceduralMeshes(platform::Renderer& renderer) : renderer_(renderer) { }
    ~ProceduralMeshes();
    ProceduralMeshes(const ProceduralMeshes&) = delete;
    ProceduralMeshes& operator=(const ProceduralMeshes&) = delete;

    // The uploaded copy of the owner's mesh (wound as the map winds its
    // meshes); invalid for an empty mesh.
    platform::MeshHandle Get(const void* owner, const platform::MeshData& mesh);
    std::size_t Uploads() const { return uploads_; }

private:
    // A cheap likeness of a mesh: its sizes and a few of its vertices. A path
    // rebuilt between other stations moves at least one of them.
    struct Fingerprint {
        std::size_t vertexCount = 0;
        std::size_t triangleCount = 0;
        glm::vec3 samples[5]{};

        friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
    };
    struct Entry {
        const void* owner = nullptr;
        Fingerprint fingerprint;
        platform::MeshHandle mesh;
    };

    static Fingerprint Of(const platform::MeshData& mesh);
    const platform::MeshData& Rewound(const platform::MeshData& mesh);

    platform::Renderer& renderer_;
    std::vector<Entry> entries_;
    std::size_t uploads_ = 0;
    platform::MeshData rewound_; // scratch, kept so a re-upload reuses its storage
};

} // namespace drovenne
