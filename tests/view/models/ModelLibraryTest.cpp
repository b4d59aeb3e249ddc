/*
 * Checks the real model library in the test asset folder, not one made up for the test. Library
 * loads it once, and the tests read that one copy. EveryModel pairs what each accessor returns
 * with the ground it may cover, which serves both the test that the accessors reach the whole
 * library and the test of size and position. The remaining tests look at the meshes' normals and
 * winding, at which models carry a kind's colour or glow at night, and at whether parts that look
 * alike have been joined.
 */
#include "view/models/ModelLibrary.h"

#include "view/models/ModelGroups.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

using drovenne::Model;

const drovenne::ModelLibrary& Library()
{
    // Loaded on the first call and kept until the program ends, so the references to models held
    // in Expected stay valid.
    static const auto library = drovenne::ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
    return library;
}

// Starts inside out, so that the first vertex sets both corners. The upper corner needs lowest(),
// since min() is the smallest positive float and would hide bounds that lie wholly below zero.
struct Bounds {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
};

Bounds BoundsOf(const Model& model)
{
    Bounds b;
    for (const auto& part : model.parts) {
        for (const glm::vec3& v : part.mesh.vertices) {
            b.low = glm::min(b.low, v);
            b.high = glm::max(b.high, v);
        }
    }
    return b;
}

// Every triangle has area, and its vertices carry one unit normal that the
// renderer's winding agrees with: in the left-handed world frame a front
// face's right-hand cross product points against its normal.
void ExpectValidMesh(const Model& model)
{
    // A failed ASSERT leaves only this function, so the calling loop still goes on to the next
    // model.
    ASSERT_FALSE(model.parts.empty()) << model.name;
    for (const auto& part : model.parts) {
        const auto& mesh = part.mesh;
        ASSERT_STREQ(platform::MeshProblem(mesh), "") << model.name;
        for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
            const std::uint32_t corners[] = {mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]};
            const glm::vec3 normal = mesh.normals[corners[0]];
            for (const std::uint32_t v : corners) {
                const glm::vec3 p = mesh.vertices[v];
                // A NaN in any coordinate makes the sum NaN, so one test covers all three.
                ASSERT_FALSE(std::isnan(p.x + p.y + p.z)) << model.name;
                ASSERT_NEAR(glm::length(mesh.normals[v]), 1.0F, 1e-4F) << model.name;
                // Compared exactly: flat shading gives the three corners the same normal, so there
                // is no rounding to allow for.
                ASSERT_EQ(mesh.normals[v], normal) << model.name << ": a triangle's corners disagree on its normal";
            }
            const glm::vec3 a = mesh.vertices[corners[0]];
            const glm::vec3 cross = glm::cross(mesh.vertices[corners[1]] - a, mesh.vertices[corners[2]] - a);
            // Has to come before the normalising below, as a vector of length zero has no
            // direction.
            ASSERT_GT(glm::length(cross), 0.0F) << model.name << ": triangle " << i / 3 << " has no area";
            // -1 would be exactly opposite; -0.99 allows about 8 degrees of rounding in thin
            // triangles.
            ASSERT_LT(glm::dot(glm::normalize(cross), normal), -0.99F)
                << model.name << ": triangle " << i / 3 << " is wound against its normal";
        }
    }
}

// Half the footprint along x and z, in world units (a grid step is 0.25).
struct Expected {
    // A reference into the shared library, not a copy of the model.
    const Model& model;
    glm::vec2 halfFootprint;
    bool standsOnGround = true;
};

std::vector<Expected> EveryModel()
{
    const auto& lib = Library();
    std::vector<Expected> all = {{lib.Warehouse(), {1.0F, 1.0F}}, {lib.Hub(), {0.25F, 0.25F}},
        {lib.TrainLocomotive(), {0.1F, 0.22F}}, {lib.TrainCar(), {0.1F, 0.22F}}, {lib.Pole(), {0.2F, 0.1F}},
        {lib.Bridge(), {0.15F, 0.4F}}, {lib.CostTile(), {0.25F, 0.25F}}, {lib.Coin(), {0.25F, 0.25F}, false},
        {lib.Airplane(), {0.28F, 0.28F}}};
    // Counts from 0 to EnumCount and casts, so the enumeration's values have to run from 0 without
    // gaps. The loops below rely on the same.
    for (int i = 0; i < drovenne::EnumCount<drovenne::DestinationPackageType>(); ++i) {
        all.push_back({lib.Destination(static_cast<drovenne::DestinationPackageType>(i)), {0.25F, 0.25F}});
    }
    for (int i = 0; i < drovenne::EnumCount<drovenne::CoinGeneratorType>(); ++i) {
        all.push_back({lib.CoinGenerator(static_cast<drovenne::CoinGeneratorType>(i)), {0.25F, 0.25F}});
    }
    for (int i = 0; i < drovenne::EnumCount<drovenne::LandmarkType>(); ++i) {
        all.push_back({lib.Landmark(static_cast<drovenne::LandmarkType>(i)), {0.75F, 0.75F}});
    }
    // Full width and depth in grid steps, in the order of DecorationType. A new decoration needs
    // its entry at the matching place, or the lookup below takes the wrong size or runs past the
    // end.
    const std::vector<glm::vec2> decorationSizes = {{14, 8}, {8, 6}, {6, 6}, {6, 4}, {10, 8}, {10, 10}, {10, 10},
        {8, 8}, {6, 6}, {6, 6}, {8, 6}, {6, 4}, {6, 6}, {4, 4}, {12, 4}, {4, 4}, {8, 8}, {14, 12}, {16, 12}, {12, 12}};
    // The factor 0.125 is half a grid step, turning a full size in steps into half a size in world
    // units: {14, 8} becomes {1.75, 1.0}.
    for (int i = 0; i < drovenne::EnumCount<drovenne::DecorationType>(); ++i) {
        all.push_back({lib.Decoration(static_cast<drovenne::DecorationType>(i)),
            decorationSizes[static_cast<std::size_t>(i)] * 0.125F});
    }
    // Listed by hand, unlike the enumerations above, so a new parcel shape with a model has to be
    // added here; until then the size check in the first test fails.
    for (const auto shape : {drovenne::PackageMesh::Warehouse, drovenne::PackageMesh::Cone, drovenne::PackageMesh::Ruby,
             drovenne::PackageMesh::Pyramid, drovenne::PackageMesh::Gem}) {
        all.push_back({lib.Parcel(shape), {0.06F, 0.06F}, false});
    }
    return all;
}

} // namespace

TEST(ModelLibrary, EveryKindOfEveryEnumerationHasItsOwnModel)
{
    const auto all = EveryModel();
    // Equal counts here and distinct names below together show that each model in the library is
    // reached by exactly one accessor.
    EXPECT_EQ(all.size(), Library().All().size());
    std::set<std::string> names;
    for (const auto& expected : all) {
        names.insert(expected.model.name);
    }
    EXPECT_EQ(names.size(), all.size()) << "two accessors return the same model";
    // A name is the group, a slash and the model within the group.
    EXPECT_EQ(Library().Landmark(drovenne::LandmarkType::BigBen).name, "landmarks/BigBen");
    EXPECT_EQ(Library().Parcel(drovenne::PackageMesh::Gem).name, "parcels/Gem");
}

TEST(ModelLibrary, EveryMeshIsFlatShadedAndWoundForTheRenderer)
{
    for (const auto& model : Library().All()) {
        ExpectValidMesh(model);
    }
}

TEST(ModelLibrary, ModelsStandOnTheGroundWithinTheirFootprint)
{
    for (const auto& expected : EveryModel()) {
        const Bounds b = BoundsOf(expected.model);
        const std::string& name = expected.model.name;
        if (expected.standsOnGround) {
            EXPECT_NEAR(b.low.y, 0.0F, 0.002F) << name;
        } else {
            // Parcels and coins turn about their centre.
            EXPECT_NEAR(b.low.y + b.high.y, 0.0F, 0.05F) << name;
        }
        // A little overhang reads fine; more would cover the neighbours.
        const glm::vec2 limit = expected.halfFootprint * 1.1F + 0.02F;
        // The larger of the two is the farthest reach from the origin on either side, so a model
        // that sits off centre fails even if it is narrow enough. A half footprint of 0.25 allows
        // 0.25 * 1.1 + 0.02 = 0.295. The limit's y is the depth along z.
        EXPECT_LE(std::max(-b.low.x, b.high.x), limit.x) << name;
        EXPECT_LE(std::max(-b.low.z, b.high.z), limit.y) << name;
        // Big enough to read: as wide, deep or tall as half the footprint's longer side.
        const glm::vec3 extent = b.high - b.low;
        EXPECT_GE(std::max({extent.x, extent.y, extent.z}), std::max(limit.x, limit.y)) << name;
    }
}

TEST(ModelLibrary, KindColourGoesToDestinationsAndParcelsOnly)
{
    const auto hasKindPart = [](const Model& model) {
        return std::any_of(
            model.parts.begin(), model.parts.end(), [](const auto& part) { return part.isKindColoured; });
    };
    for (int i = 0; i < drovenne::EnumCount<drovenne::DestinationPackageType>(); ++i) {
        EXPECT_TRUE(hasKindPart(Library().Destination(static_cast<drovenne::DestinationPackageType>(i))));
    }
    EXPECT_TRUE(hasKindPart(Library().Parcel(drovenne::PackageMesh::Ruby)));
    EXPECT_FALSE(hasKindPart(Library().Warehouse()));
    EXPECT_FALSE(hasKindPart(Library().Hub()));
    // Parts of one look are joined, so a model draws once per colour.
    for (const auto& model : Library().All()) {
        for (std::size_t i = 0; i < model.parts.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a part with itself.
            for (std::size_t j = i + 1; j < model.parts.size(); ++j) {
                const auto& a = model.parts[i];
                const auto& b = model.parts[j];
                // Two parts may stay apart if they differ in just one of these three, for example
                // the same grey with and without a glow.
                EXPECT_FALSE(a.baseColour == b.baseColour && a.nightEmission == b.nightEmission &&
                    a.isKindColoured == b.isKindColoured)
                    << model.name;
            }
        }
    }
}

TEST(ModelLibrary, LitWindowsGlowOnlyAtNight)
{
    // The alpha of the emission is its strength, so a colour with alpha 0 does not count as a
    // glow.
    const auto glows = [](const Model& model) {
        return std::any_of(
            model.parts.begin(), model.parts.end(), [](const auto& part) { return part.nightEmission.a > 0.0F; });
    };
    EXPECT_TRUE(glows(Library().Destination(drovenne::DestinationPackageType::Police)));
    EXPECT_TRUE(glows(Library().Landmark(drovenne::LandmarkType::BigBen)));
    EXPECT_FALSE(glows(Library().Decoration(drovenne::DecorationType::MountainLarge1)));
}
