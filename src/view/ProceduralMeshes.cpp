/*
 * Keeps one uploaded mesh per owner and replaces it when a fingerprint of the owner's mesh no
 * longer matches. Get finds the entry by owner address, compares, and otherwise releases the old
 * handle and uploads a rewound copy.
 */
#include "view/ProceduralMeshes.h"

#include <algorithm>

namespace drovenne {

ProceduralMeshes::~ProceduralMeshes()
{
    for (const Entry& entry : entries_) {
        renderer_.ReleaseMesh(entry.mesh);
    }
}

ProceduralMeshes::Fingerprint ProceduralMeshes::Of(const platform::MeshData& mesh)
{
    Fingerprint print;
    print.vertexCount = mesh.vertices.size();
    print.triangleCount = mesh.triangles.size();
    if (!mesh.vertices.empty()) {
        constexpr std::size_t Samples = std::size(Fingerprint{}.samples);
        for (std::size_t i = 0; i < Samples; ++i) {
            // The samples are spread evenly and include both ends, so 9 vertices give indices 0,
            // 2, 4, 6 and 8.
            print.samples[i] = mesh.vertices[(mesh.vertices.size() - 1) * i / (Samples - 1)];
        }
    }
    return print;
}

const platform::MeshData& ProceduralMeshes::Rewound(const platform::MeshData& mesh)
{
    // The map builds its meshes with front faces clockwise as seen, the other
    // way round from the renderer, so each triangle is turned over.
    rewound_.vertices = mesh.vertices;
    rewound_.normals = mesh.normals;
    rewound_.triangles = mesh.triangles;
    for (std::size_t i = 0; i + 2 < rewound_.triangles.size(); i += 3) {
        std::swap(rewound_.triangles[i + 1], rewound_.triangles[i + 2]);
    }
    // This refers to the shared scratch mesh, which the next call overwrites.
    return rewound_;
}

platform::MeshHandle ProceduralMeshes::Get(const void* owner, const platform::MeshData& mesh)
{
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; });
    if (entry == entries_.end()) {
        entries_.push_back({owner, {}, {}});
        entry = entries_.end() - 1;
    } else if (entry->fingerprint == Of(mesh)) {
        return entry->mesh;
    }
    // A new owner comes here without being compared, with a handle that is still the default one.
    renderer_.ReleaseMesh(entry->mesh);
    entry->fingerprint = Of(mesh);
    entry->mesh = mesh.triangles.empty() ? platform::MeshHandle{} : renderer_.UploadMesh(Rewound(mesh));
    ++uploads_;
    return entry->mesh;
}

} // namespace drovenne
