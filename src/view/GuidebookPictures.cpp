#include "view/GuidebookPictures.h"

#include "view/models/ModelLibrary.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace drovenne {
namespace {

constexpr glm::vec4 WireColour{0.93f, 0.87f, 0.76f, 1.0f};
constexpr glm::vec4 RiverColour{0.36f, 0.62f, 0.86f, 1.0f};
constexpr glm::vec4 RailColour{0.42f, 0.40f, 0.44f, 1.0f};
constexpr float WireWidth = 0.06f;
constexpr float WireHeight = 0.03f;
// The models stand larger than on the map, so that a few fill the picture.
constexpr float ModelScale = 1.8f;

PicturePart Placed(const Model& model, glm::vec2 at, float scale = 1.0f, float turn = 0.0f)
{
    PicturePart part;
    part.model = &model;
    part.position = {at.x, 0.0f, at.y};
    part.scale = scale * ModelScale;
    part.turn = turn;
    return part;
}

// A flat strip on the ground from one point to another.
PicturePart Strip(glm::vec2 from, glm::vec2 to, float width, float height, glm::vec4 colour)
{
    const glm::vec2 along = to - from;
    PicturePart part;
    part.position = {(from.x + to.x) * 0.5f, 0.0f, (from.y + to.y) * 0.5f};
    part.turn = std::atan2(-along.y, along.x);
    part.boxSize = {glm::length(along), height, width};
    part.boxColour = colour;
    return part;
}

PicturePart Wire(glm::vec2 from, glm::vec2 to) { return Strip(from, to, WireWidth, WireHeight, WireColour); }

PicturePart Lifted(PicturePart part, float height)
{
    part.position.y = height;
    return part;
}

} // namespace

std::vector<PicturePart> GuidebookPicture(int page, const ModelLibrary& m)
{
    using Kind = DestinationPackageType;
    switch (page) {
    case 0: // A small network at work.
        return {Wire({-0.9f, 0.2f}, {0.6f, -0.6f}), Wire({0.6f, -0.6f}, {1.1f, 0.6f}),
            Wire({0.6f, -0.6f}, {1.2f, -1.2f}), Placed(m.Warehouse(), {-0.9f, 0.2f}, 0.7f),
            Placed(m.Hub(), {0.6f, -0.6f}), Placed(m.Destination(Kind::House1), {1.1f, 0.6f}),
            Placed(m.Destination(Kind::Cafe), {1.2f, -1.2f}),
            Lifted(Placed(m.Parcel(PackageMesh::Cone), {0.85f, 0.0f}, 1.5f), 0.1f)};
    case 1: // The warehouse on its own.
        return {Placed(m.Warehouse(), {0.0f, 0.0f})};
    case 2: // Hubs within reach of the warehouse and of each other.
        return {Wire({-0.8f, 0.4f}, {0.4f, -0.3f}), Wire({0.4f, -0.3f}, {1.2f, 0.9f}),
            Placed(m.Warehouse(), {-0.8f, 0.4f}), Placed(m.Hub(), {0.4f, -0.3f}), Placed(m.Hub(), {1.2f, 0.9f})};
    case 3: // Four kinds of building, each with its parcels.
        return {Placed(m.Destination(Kind::House1), {-0.8f, -0.8f}), Placed(m.Destination(Kind::Cafe), {0.8f, -0.8f}),
            Placed(m.Destination(Kind::Factory), {-0.8f, 0.8f}), Placed(m.Destination(Kind::Hospital), {0.8f, 0.8f})};
    case 4: // A hub at its limit of wires.
        return {Wire({0.0f, 0.0f}, {-1.1f, -0.8f}), Wire({0.0f, 0.0f}, {1.1f, -0.8f}), Wire({0.0f, 0.0f}, {0.0f, 1.3f}),
            Placed(m.Hub(), {0.0f, 0.0f}, 1.2f), Placed(m.Destination(Kind::House1), {-1.1f, -0.8f}),
            Placed(m.Destination(Kind::House1), {1.1f, -0.8f}), Placed(m.Warehouse(), {0.0f, 1.3f}, 0.7f)};
    case 5: { // Parcels piling up at a building.
        std::vector<PicturePart> parts{Placed(m.Destination(Kind::PostOffice), {0.0f, 0.0f}, 1.3f)};
        for (int i = 0; i < 6; ++i) {
            const float x = -0.9f + 0.35f * static_cast<float>(i % 3);
            parts.push_back(Lifted(
                Placed(m.Parcel(PackageMesh::Warehouse), {x, 0.9f}, 1.6f), 0.1f + 0.18f * static_cast<float>(i / 3)));
        }
        return parts;
    }
    case 6: // An upgraded hub, coins above it.
        return {Placed(m.Hub(), {0.0f, 0.0f}, 1.2f), Lifted(Placed(m.Coin(), {-0.6f, 0.4f}, 0.5f), 1.4f),
            Lifted(Placed(m.Coin(), {0.3f, -0.6f}, 0.5f), 1.7f), Lifted(Placed(m.Coin(), {0.7f, 0.5f}, 0.5f), 1.2f)};
    case 7: // A wire crossing the river on a bridge, a train on its rails.
        return {Strip({-1.8f, -0.2f}, {1.8f, -0.2f}, 0.55f, 0.02f, RiverColour),
            Strip({-1.8f, 1.45f}, {1.8f, 1.45f}, 0.22f, 0.03f, RailColour), Wire({-0.6f, -1.2f}, {-0.6f, 0.7f}),
            Placed(m.Bridge(), {-0.6f, -0.2f}, 0.7f, glm::half_pi<float>()), Placed(m.Hub(), {-0.6f, -1.2f}, 0.7f),
            Placed(m.Destination(Kind::School), {-0.6f, 0.7f}, 0.7f), Placed(m.TrainLocomotive(), {0.9f, 1.45f}, 0.7f),
            Placed(m.TrainCar(), {0.3f, 1.45f}, 0.7f)};
    case 8: // A coin tile beside a building, a park and a pine grove.
        return {Placed(m.CostTile(), {-0.7f, 0.0f}), Placed(m.Destination(Kind::Hotel1), {-0.7f, -0.9f}),
            Placed(m.CoinGenerator(CoinGeneratorType::GeoPark), {0.8f, -0.6f}),
            Placed(m.CoinGenerator(CoinGeneratorType::PineTree), {0.8f, 0.8f})};
    case 9: // A city's landmark, to unlock with stars.
        return {Placed(m.Landmark(LandmarkType::EiffelTower), {-0.6f, 0.0f}, 0.55f),
            Placed(m.Landmark(LandmarkType::BigBen), {0.8f, 0.4f}, 0.55f)};
    default:
        return {};
    }
}

} // namespace drovenne
