#include "view/GuidebookPictures.h"

#include "view/models/ModelLibrary.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace drovenne {
namespace {

constexpr glm::vec4 WireColour{0.93F, 0.87F, 0.76F, 1.0F};
constexpr glm::vec4 RiverColour{0.36F, 0.62F, 0.86F, 1.0F};
constexpr glm::vec4 RailColour{0.42F, 0.40F, 0.44F, 1.0F};
constexpr float WireWidth = 0.06F;
constexpr float WireHeight = 0.03F;
// The models stand larger than on the map, so that a few fill the picture.
constexpr float ModelScale = 1.8F;

PicturePart Placed(const Model& model, glm::vec2 at, float scale = 1.0F, float turn = 0.0F)
{
    PicturePart part;
    part.model = &model;
    part.position = {at.x, 0.0F, at.y};
    part.scale = scale * ModelScale;
    part.turn = turn;
    return part;
}

// A flat strip on the ground from one point to another.
PicturePart Strip(glm::vec2 from, glm::vec2 to, float width, float height, glm::vec4 colour)
{
    const glm::vec2 along = to - from;
    PicturePart part;
    part.position = {(from.x + to.x) * 0.5F, 0.0F, (from.y + to.y) * 0.5F};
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
        return {Wire({-0.9F, 0.2F}, {0.6F, -0.6F}), Wire({0.6F, -0.6F}, {1.1F, 0.6F}),
            Wire({0.6F, -0.6F}, {1.2F, -1.2F}), Placed(m.Warehouse(), {-0.9F, 0.2F}, 0.7F),
            Placed(m.Hub(), {0.6F, -0.6F}), Placed(m.Destination(Kind::House1), {1.1F, 0.6F}),
            Placed(m.Destination(Kind::Cafe), {1.2F, -1.2F}),
            Lifted(Placed(m.Parcel(PackageMesh::Cone), {0.85F, 0.0F}, 1.5F), 0.1F)};
    case 1: // The warehouse on its own.
        return {Placed(m.Warehouse(), {0.0F, 0.0F})};
    case 2: // Hubs within reach of the warehouse and of each other.
        return {Wire({-0.8F, 0.4F}, {0.4F, -0.3F}), Wire({0.4F, -0.3F}, {1.2F, 0.9F}),
            Placed(m.Warehouse(), {-0.8F, 0.4F}), Placed(m.Hub(), {0.4F, -0.3F}), Placed(m.Hub(), {1.2F, 0.9F})};
    case 3: // Four kinds of building, each with its parcels.
        return {Placed(m.Destination(Kind::House1), {-0.8F, -0.8F}), Placed(m.Destination(Kind::Cafe), {0.8F, -0.8F}),
            Placed(m.Destination(Kind::Factory), {-0.8F, 0.8F}), Placed(m.Destination(Kind::Hospital), {0.8F, 0.8F})};
    case 4: // A hub at its limit of wires.
        return {Wire({0.0F, 0.0F}, {-1.1F, -0.8F}), Wire({0.0F, 0.0F}, {1.1F, -0.8F}), Wire({0.0F, 0.0F}, {0.0F, 1.3F}),
            Placed(m.Hub(), {0.0F, 0.0F}, 1.2F), Placed(m.Destination(Kind::House1), {-1.1F, -0.8F}),
            Placed(m.Destination(Kind::House1), {1.1F, -0.8F}), Placed(m.Warehouse(), {0.0F, 1.3F}, 0.7F)};
    case 5: { // Parcels piling up at a building.
        std::vector<PicturePart> parts{Placed(m.Destination(Kind::PostOffice), {0.0F, 0.0F}, 1.3F)};
        for (int i = 0; i < 6; ++i) {
            const float x = -0.9F + 0.35F * static_cast<float>(i % 3);
            parts.push_back(Lifted(
                Placed(m.Parcel(PackageMesh::Warehouse), {x, 0.9F}, 1.6F), 0.1F + 0.18F * static_cast<float>(i / 3)));
        }
        return parts;
    }
    case 6: // An upgraded hub, coins above it.
        return {Placed(m.Hub(), {0.0F, 0.0F}, 1.2F), Lifted(Placed(m.Coin(), {-0.6F, 0.4F}, 0.5F), 1.4F),
            Lifted(Placed(m.Coin(), {0.3F, -0.6F}, 0.5F), 1.7F), Lifted(Placed(m.Coin(), {0.7F, 0.5F}, 0.5F), 1.2F)};
    case 7: // A wire crossing the river on a bridge, a train on its rails.
        return {Strip({-1.8F, -0.2F}, {1.8F, -0.2F}, 0.55F, 0.02F, RiverColour),
            Strip({-1.8F, 1.45F}, {1.8F, 1.45F}, 0.22F, 0.03F, RailColour), Wire({-0.6F, -1.2F}, {-0.6F, 0.7F}),
            Placed(m.Bridge(), {-0.6F, -0.2F}, 0.7F, glm::half_pi<float>()), Placed(m.Hub(), {-0.6F, -1.2F}, 0.7F),
            Placed(m.Destination(Kind::School), {-0.6F, 0.7F}, 0.7F), Placed(m.TrainLocomotive(), {0.9F, 1.45F}, 0.7F),
            Placed(m.TrainCar(), {0.3F, 1.45F}, 0.7F)};
    case 8: // A coin tile beside a building, a park and a pine grove.
        return {Placed(m.CostTile(), {-0.7F, 0.0F}), Placed(m.Destination(Kind::Hotel1), {-0.7F, -0.9F}),
            Placed(m.CoinGenerator(CoinGeneratorType::GeoPark), {0.8F, -0.6F}),
            Placed(m.CoinGenerator(CoinGeneratorType::PineTree), {0.8F, 0.8F})};
    case 9: // A city's landmark, to unlock with stars.
        return {Placed(m.Landmark(LandmarkType::EiffelTower), {-0.6F, 0.0F}, 0.55F),
            Placed(m.Landmark(LandmarkType::BigBen), {0.8F, 0.4F}, 0.55F)};
    default:
        return {};
    }
}

} // namespace drovenne
