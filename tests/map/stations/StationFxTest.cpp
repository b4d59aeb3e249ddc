/*
 * Steps time forward with Seconds and reads the halo effects at chosen moments between and after
 * their changes. The StationFx tests follow one effect from the flat, opaque start through rise
 * and fade to the removal event, which the fixture counts. The last test does the same for the on
 * and off phases of HaloInOut and needs no StationFx.
 */
#include "map/stations/StationFx.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/HaloInOut.h"
#include "map/stations/StationsFixture.h"

namespace drovenne::test {
namespace {

class StationFxTest : public StationsTest {
protected:
    StationFxTest()
    {
        fx.RemovedEvent.Subscribe([this](StationFx&) { ++removedCount; });
    }

    StationFx fx{context};
    // A count rather than a flag, so that a second removal would be noticed.
    int removedCount = 0;
};

TEST_F(StationFxTest, ALostParcelHaloOfScaleFourRisesInOneSecondAndFades)
{
    // Unusual values set beforehand show what the call replaces: x and y become half the halo's
    // scale, 4 / 2 = 2, while z keeps its 0.3.
    fx.HaloParticlesLost().SetShapeScale({7.0F, 7.0F, 0.3F});
    const glm::vec3 at{1.0F, 0.0F, 2.0F};
    fx.ShowPackageLostHaloAnim(at, {"PackageLostMat", RuntimeData::Red()}, 4.0F);

    EXPECT_EQ(fx.CurrentFxType(), StationFx::FxType::PackageLost);
    EXPECT_EQ(fx.localPosition, at);
    EXPECT_EQ(fx.HaloParticlesLost().ShapeScale(), glm::vec3(2.0F, 2.0F, 0.3F));
    EXPECT_EQ(fx.HaloRenderer().localScale, glm::vec3(4.0F, 0.0F, 4.0F));
    EXPECT_TRUE(fx.HaloParticlesLost().Object().IsActiveSelf());
    EXPECT_FALSE(fx.HaloParticles().Object().IsActiveSelf());
    EXPECT_EQ(fx.HaloRendererMaterial().name, "PackageLostMat");
    EXPECT_FLOAT_EQ(fx.HaloRendererMaterial().color.a, 1.0F);

    Seconds(0.5F);
    EXPECT_GT(fx.HaloRenderer().localScale.y, 0.0F);
    EXPECT_LT(fx.HaloRenderer().localScale.y, 2.5F);
    // Now at 1.0 s. With a fade of 1.25 s, alpha should be 1 - 1.0 / 1.25 = 0.2.
    Seconds(0.5F);
    // The fade started with the rise and takes a quarter second longer.
    EXPECT_NEAR(fx.HaloRendererMaterial().color.a, 0.2F, 0.02F);
    EXPECT_EQ(glm::vec3(fx.HaloRendererMaterial().color), glm::vec3(RuntimeData::Red()));
    // At 1.05 s the rise is over, so the height can be compared exactly.
    Seconds(0.05F);
    EXPECT_EQ(fx.HaloRenderer().localScale, glm::vec3(4.0F, 2.5F, 4.0F));
    Seconds(0.25F);
    EXPECT_FLOAT_EQ(fx.HaloRendererMaterial().color.a, 0.0F);

    // Done once its particles have died, checked every quarter second.
    EXPECT_EQ(removedCount, 0);
    Seconds(0.15F);
    EXPECT_EQ(removedCount, 0) << "the lost-parcel particles live 1.5 s";
    // From 1.45 s to 1.9 s. The particles die at 1.5 s and a check follows within a quarter
    // second, by 1.75 s.
    Seconds(0.45F);
    EXPECT_EQ(removedCount, 1);
    Seconds(2.0F);
    EXPECT_EQ(removedCount, 1);
}

TEST_F(StationFxTest, AnAddedHaloRisesThenFadesQuickly)
{
    const glm::vec4 kindColour{0.2F, 0.6F, 0.9F, 1.0F};
    fx.ShowHaloParticlesAnim(
        {}, kindColour, {"CafeHaloMat", glm::vec4(kindColour.r, kindColour.g, kindColour.b, 0.4F)}, 1.25F);
    EXPECT_EQ(fx.CurrentFxType(), StationFx::FxType::Default);
    EXPECT_EQ(fx.HaloParticles().StartColor(), kindColour);
    EXPECT_EQ(fx.HaloParticles().ShapeScale(), glm::vec3(0.625F, 0.625F, 1.0F));
    EXPECT_TRUE(fx.HaloParticles().Object().IsActiveSelf());
    EXPECT_FALSE(fx.HaloParticlesLost().Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(fx.HaloRendererMaterial().color.a, 1.0F) << "shown opaque whatever the material says";

    // Rise and fade run one after the other here, unlike the lost-parcel halo: full height by 0.32
    // s, transparent by 0.57 s.
    Seconds(0.32F);
    EXPECT_EQ(fx.HaloRenderer().localScale, glm::vec3(1.25F, 2.5F, 1.25F));
    EXPECT_GT(fx.HaloRendererMaterial().color.a, 0.8F) << "the fade waits for the rise";
    Seconds(0.25F);
    EXPECT_FLOAT_EQ(fx.HaloRendererMaterial().color.a, 0.0F);
    EXPECT_EQ(removedCount, 0);
    Seconds(0.7F);
    EXPECT_EQ(removedCount, 1);
}

TEST_F(StationFxTest, RunsOnTheEngineClockWhateverTheGameSpeed)
{
    // At scale zero anything on game time would stand still, so the removal shows that another
    // clock drives the effect.
    Game().GAME_TIME_SCALE = 0.0F;
    fx.ShowPackageLostHaloAnim({}, {"PackageLostMat", RuntimeData::Red()}, 1.25F);
    Seconds(2.0F);
    EXPECT_EQ(removedCount, 1);
}

TEST_F(StationsTest, HaloInOutBlinksOnTwoSecondsAndOffOne)
{
    platform::SceneObject halo;
    // Starts switched off, so being active afterwards is the work of OnEnable.
    halo.SetActive(false);
    HaloInOut blink(context, halo);
    blink.OnEnable();
    EXPECT_TRUE(halo.IsActiveSelf());
    // Samples between the switches: on until 2 s, off until 3, on until 5, off until 6.
    const std::pair<float, bool> timeline[] = {
        {1.9F, true}, {2.1F, false}, {2.9F, false}, {3.1F, true}, {4.9F, true}, {5.1F, false}, {6.1F, true}};
    float now = 0.0F;
    for (const auto& [at, isOn] : timeline) {
        // The timeline holds absolute times but Seconds takes a step, so 1.9 to 2.1 advances by
        // 0.2.
        Seconds(at - now);
        now = at;
        EXPECT_EQ(halo.IsActiveSelf(), isOn) << "at " << at << " s";
    }

    // Switched off and on again, it starts over with two seconds on.
    Seconds(2.4F);
    // At 8.5 s, inside the off phase from 8 to 9.
    ASSERT_FALSE(halo.IsActiveSelf());
    blink.OnDisable();
    // Long enough to cover an on phase, had the blinking gone on while disabled.
    Seconds(5.0F);
    EXPECT_FALSE(halo.IsActiveSelf());
    blink.OnEnable();
    Seconds(1.9F);
    EXPECT_TRUE(halo.IsActiveSelf());
    Seconds(0.2F);
    EXPECT_FALSE(halo.IsActiveSelf());
}

} // namespace
} // namespace drovenne::test
