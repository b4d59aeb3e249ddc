/*
 * Checks the two ways materials switch between day and night. MapMaterialReplacement changes
 * materials shared across the map through pointers, either on SetMode or from Awake.
 * MaterialReplacement changes numbered slots of one model's renderer and picks the mode from the
 * environment list given to OnEnable.
 */
#include "map/features/MapMaterialReplacement.h"
#include "map/features/MaterialReplacement.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace drovenne {
namespace {

// The two window materials differ only in their emission, so a test can tell the modes apart by
// the glow alone.
const platform::Material kWindowByDay{{0.9F, 0.9F, 0.8F, 1.0F}, {0.0F, 0.0F, 0.0F}};
const platform::Material kWindowAtNight{{0.9F, 0.9F, 0.8F, 1.0F}, {1.0F, 0.8F, 0.4F}};

TEST(MapMaterialReplacementTest, SharedMaterialsTakeTheGlowOfTheirModeAndKeepTheirColour)
{
    platform::Material road{{0.3F, 0.3F, 0.35F, 1.0F}, {0.2F, 0.2F, 0.2F}};
    platform::Material wire{{0.5F, 0.2F, 0.2F, 1.0F}};
    MapMaterialReplacement replacement;
    // The entries carry red and green base colours on purpose. The road must keep its own grey,
    // which shows that only the emission is copied from the entry.
    replacement.mapMaterialData = {
        {&road, platform::Material{{1.0F, 0.0F, 0.0F, 1.0F}, {0.0F, 0.0F, 0.0F}},
            {{0.0F, 1.0F, 0.0F, 1.0F}, {0.1F, 0.1F, 0.3F}}},
        {&wire, kWindowByDay, kWindowAtNight},
    };

    replacement.SetMode(true);
    EXPECT_TRUE(replacement.IsNightMode());
    EXPECT_EQ(road.nightEmission, glm::vec3(0.1F, 0.1F, 0.3F));
    EXPECT_EQ(wire.nightEmission, kWindowAtNight.nightEmission);
    EXPECT_EQ(road.baseColour, glm::vec4(0.3F, 0.3F, 0.35F, 1.0F));

    replacement.SetMode(false);
    EXPECT_FALSE(replacement.IsNightMode());
    EXPECT_EQ(road.nightEmission, glm::vec3(0.0F));
    EXPECT_EQ(wire.nightEmission, glm::vec3(0.0F));
}

// isSetNightOnAwake only chooses the mode. Without isSetOnAwake, Awake leaves the material as it
// was, even though night is selected.
TEST(MapMaterialReplacementTest, AwakeAppliesTheAuthoredModeOnlyWhenAskedTo)
{
    platform::Material window = kWindowByDay;
    MapMaterialReplacement replacement;
    replacement.mapMaterialData = {{&window, kWindowByDay, kWindowAtNight}};
    replacement.isSetNightOnAwake = true;
    replacement.Awake();
    EXPECT_EQ(window.nightEmission, glm::vec3(0.0F));

    replacement.isSetOnAwake = true;
    replacement.Awake();
    EXPECT_EQ(window.nightEmission, kWindowAtNight.nightEmission);
}

class MaterialReplacementTest : public testing::Test {
protected:
    MaterialReplacementTest()
    {
        replacement.name = "Hotel";
        replacement.meshRenderer = &slots;
        // Slot 2 is the model's windows, slot 0 its door light; slot 5 does not exist.
        replacement.materialReplacementData = {
            {2, kWindowByDay, kWindowAtNight},
            {0, platform::Material{{0.1F, 0.1F, 0.1F, 1.0F}},
                platform::Material{{0.1F, 0.1F, 0.1F, 1.0F}, {1.0F, 1.0F, 0.9F}}},
            {5, kWindowByDay, kWindowAtNight},
        };
    }

    // wall has to be declared before slots, because members are initialised in declaration order
    // and slots copies it.
    const platform::Material wall{{0.7F, 0.4F, 0.4F, 1.0F}};
    std::vector<platform::Material> slots{platform::Material{}, wall, platform::Material{}};
    MaterialReplacement replacement;
};

// Night counts wherever it stands in the list, here after Rain. The entry for slot 5 is passed
// over without growing the slots, and slot 1, which no entry names, keeps its material. Enabling
// again by day must undo the glow.
TEST_F(MaterialReplacementTest, EveryEnableFollowsTheGamesEnvironment)
{
    replacement.OnEnable({EnvironmentTypes::Rain, EnvironmentTypes::Night});
    EXPECT_TRUE(replacement.IsNightMode());
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].nightEmission, glm::vec3(1.0F, 1.0F, 0.9F));
    EXPECT_EQ(slots[1].baseColour, wall.baseColour);
    EXPECT_EQ(slots[2].nightEmission, kWindowAtNight.nightEmission);

    replacement.OnEnable({EnvironmentTypes::Day});
    EXPECT_FALSE(replacement.IsNightMode());
    EXPECT_EQ(slots[0].nightEmission, glm::vec3(0.0F));
    EXPECT_EQ(slots[1].baseColour, wall.baseColour);
    EXPECT_EQ(slots[2].nightEmission, glm::vec3(0.0F));
}

TEST_F(MaterialReplacementTest, AModelWithoutRendererOrEntriesIsReportedByName)
{
    platform::LogCapture log;
    replacement.meshRenderer = nullptr;
    replacement.OnEnable({EnvironmentTypes::Night});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Hotel - Meshrenderer is null!!"));

    // This one has a renderer but no entries. It gets the same message as a missing renderer and
    // stops before the mode is set.
    MaterialReplacement bare;
    bare.name = "Kiosk";
    bare.meshRenderer = &slots;
    bare.OnEnable({EnvironmentTypes::Night});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Kiosk - Meshrenderer is null!!"));
    EXPECT_EQ(slots[0].nightEmission, glm::vec3(0.0F));
    EXPECT_FALSE(bare.IsNightMode());
}

} // namespace
} // namespace drovenne
