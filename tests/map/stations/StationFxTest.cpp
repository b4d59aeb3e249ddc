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
    int removedCount = 0;
};

TEST_F(StationFxTest, ALostParcelHaloOfScaleFourRisesInOneSecondAndFades)
{
    fx.HaloParticlesLost().SetShapeScale({7.0f, 7.0f, 0.3f});
    const glm::vec3 at{1.0f, 0.0f, 2.0f};
    fx.ShowPackageLostHaloAnim(at, {"PackageLostMat", RuntimeData::Red()}, 4.0f);

    EXPECT_EQ(fx.CurrentFxType(), StationFx::FxType::PackageLost);
    EXPECT_EQ(fx.localPosition, at);
    EXPECT_EQ(fx.HaloParticlesLost().ShapeScale(), glm::vec3(2.0f, 2.0f, 0.3f));
    EXPECT_EQ(fx.HaloRenderer().localScale, glm::vec3(4.0f, 0.0f, 4.0f));
    EXPECT_TRUE(fx.HaloParticlesLost().Object().IsActiveSelf());
    EXPECT_FALSE(fx.HaloParticles().Object().IsActiveSelf());
    EXPECT_EQ(fx.HaloRendererMaterial().name, "PackageLostMat");
    EXPECT_FLOAT_EQ(fx.HaloRendererMaterial().color.a, 1.0f);

    Seconds(0.5f);
    EXPECT_GT(fx.HaloRenderer().localScale.y, 0.0f);
    EXPECT_LT(fx.HaloRenderer().localScale.y, 2.5f);
    Seconds(0.5f);
    // The fade started with the rise and takes a quarter second longer.
    EXPECT_NEAR(fx.HaloRendererMaterial().color.a, 0.2f, 0.02f);
    EXPECT_EQ(glm::vec3(fx.HaloRendererMaterial().color), glm::vec3(RuntimeData::Red()));
    Seconds(0.05f);
    EXPECT_EQ(fx.HaloRenderer().localScale, glm::vec3(4.0f, 2.5f, 4.0f));
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(fx.HaloRendererMaterial().color.a, 0.0f);

    // Done once its particles have died, checked every quarter second.
    EXPECT_EQ(removedCount, 0);
    Seconds(0.15f);
    EXPECT_EQ(removedCount, 0) << "the lost-parcel particles live 1.5 s";
    Seconds(0.45f);
    EXPECT_EQ(removedCount, 1);
    Seconds(2.0f);
    EXPECT_EQ(removedCount, 1);
}

TEST_F(StationFxTest, AnAddedHaloRisesThenFadesQuickly)
{
    const glm::vec4 kindColour{0.2f, 0.6f, 0.9f, 1.0f};
    fx.ShowHaloParticlesAnim(
        {}, kindColour, {"CafeHaloMat", glm::vec4(kindColour.r, kindColour.g, kindColour.b, 0.4f)}, 1.25f);
    EXPECT_EQ(fx.CurrentFxType(), StationFx::FxType::Default);
    EXPECT_EQ(fx.HaloParticles().StartColor(), kindColour);
    EXPECT_EQ(fx.HaloParticles().ShapeScale(), glm::vec3(0.625f, 0.625f, 1.0f));
    EXPECT_TRUE(fx.HaloParticles().Object().IsActiveSelf());
    EXPECT_FALSE(fx.HaloParticlesLost().Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(fx.HaloRendererMaterial().color.a, 1.0f) << "shown opaque whatever the material says";

    Seconds(0.32f);
    EXPECT_EQ(fx.HaloRenderer().localScale, glm::vec3(1.25f, 2.5f, 1.25f));
    EXPECT_GT(fx.HaloRendererMaterial().color.a, 0.8f) << "the fade waits for the rise";
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(fx.HaloRendererMaterial().color.a, 0.0f);
    EXPECT_EQ(removedCount, 0);
    Seconds(0.7f);
    EXPECT_EQ(removedCount, 1);
}

TEST_F(StationFxTest, RunsOnTheEngineClockWhateverTheGameSpeed)
{
    Game().GAME_TIME_SCALE = 0.0f;
    fx.ShowPackageLostHaloAnim({}, {"PackageLostMat", RuntimeData::Red()}, 1.25f);
    Seconds(2.0f);
    EXPECT_EQ(removedCount, 1);
}

TEST_F(StationsTest, HaloInOutBlinksOnTwoSecondsAndOffOne)
{
    platform::SceneObject halo;
    halo.SetActive(false);
    HaloInOut blink(context, halo);
    blink.OnEnable();
    EXPECT_TRUE(halo.IsActiveSelf());
    // Samples between the switches: on until 2 s, off until 3, on until 5, off until 6.
    const std::pair<float, bool> timeline[] = {
        {1.9f, true}, {2.1f, false}, {2.9f, false}, {3.1f, true}, {4.9f, true}, {5.1f, false}, {6.1f, true}};
    float now = 0.0f;
    for (const auto& [at, isOn] : timeline) {
        Seconds(at - now);
        now = at;
        EXPECT_EQ(halo.IsActiveSelf(), isOn) << "at " << at << " s";
    }

    // Switched off and on again, it starts over with two seconds on.
    Seconds(2.4f);
    ASSERT_FALSE(halo.IsActiveSelf());
    blink.OnDisable();
    Seconds(5.0f);
    EXPECT_FALSE(halo.IsActiveSelf());
    blink.OnEnable();
    Seconds(1.9f);
    EXPECT_TRUE(halo.IsActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(halo.IsActiveSelf());
}

} // namespace
} // namespace drovenne::test
