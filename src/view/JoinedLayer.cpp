/*
 * Draws a list of pieces as one mesh, and joins and uploads them again only when a running hash of
 * the list differs from that of the last build. Begin resets list and hash, Add extends both, and
 * Draw compares and draws. Draw may repeat without a new Begin, since the pieces stay listed.
 */
#include "view/JoinedLayer.h"

#include <bit>

namespace drovenne {

void Signature::Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }

void Signature::Add(glm::vec3 value)
{
    for (int i = 0; i < 3; ++i) {
        Add(value[i]);
    }
}

void Signature::Add(glm::vec4 value)
{
    for (int i = 0; i < 4; ++i) {
        Add(value[i]);
    }
}

void Signature::Add(const platform::MeshData& mesh)
{
    Add(static_cast<std::uint64_t>(mesh.vertices.size()));
    Add(static_cast<std::uint64_t>(mesh.triangles.size()));
    constexpr std::size_t Samples = 5;
    // The samples run from the first vertex to the last: 9 vertices give 0, 2, 4, 6 and 8.
    for (std::size_t i = 0; i < Samples && !mesh.vertices.empty(); ++i) {
        Add(mesh.vertices[(mesh.vertices.size() - 1) * i / (Samples - 1)]);
    }
}

void Signature::Add(const glm::mat4& transform)
{
    for (int column = 0; column < 4; ++column) {
        Add(transform[column]);
    }
}

JoinedLayer::~JoinedLayer() { renderer_.ReleaseMesh(mesh_); }

void JoinedLayer::Begin()
{
    pieces_.clear();
    frame_ = Signature();
}

void JoinedLayer::Add(
    const platform::MeshData& mesh, const glm::mat4& transform, const platform::Material& colour, bool isMapWound)
{
    pieces_.push_back({&mesh, transform, colour, isMapWound});
    // The address counts too, so another mesh with equal sizes and samples still changes the hash.
    frame_.Add(&mesh);
    frame_.Add(mesh);
    frame_.Add(transform);
    frame_.Add(colour.baseColour);
    frame_.Add(colour.nightEmission);
    frame_.Add(static_cast<std::uint64_t>(isMapWound));
}

void JoinedLayer::Draw(const platform::Material& tint)
{
    if (!hasBuilt_ || !(frame_ == built_)) {
        joined_.Clear();
        for (const Piece& piece : pieces_) {
            joined_.Add(*piece.mesh, piece.transform, piece.colour, piece.isMapWound);
        }
        renderer_.ReleaseMesh(mesh_);
        mesh_ = joined_.IsEmpty() ? platform::MeshHandle{} : renderer_.UploadMesh(joined_.Mesh(), joined_.Colours());
        built_ = frame_;
        hasBuilt_ = true;
        ++builds_;
    }
    if (mesh_.IsValid()) {
        renderer_.DrawMesh(mesh_, glm::mat4(1.0F), tint);
    }
}

} // namespace drovenne
