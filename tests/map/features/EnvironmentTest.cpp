/*
 * Checks how an environment list becomes lights, particles, ground colour and thunder, and how
 * thunder then runs over time. SetEnvironment applies the list at once, while the thunder is a
 * routine on the game context that moves the main light's intensity only as frames pass. The tests
 * therefore either read the state straight after the call or step the loop with Frame. The random
 * generator is seeded, so a second generator with the same seed can predict each wait and flash.
 */
#include "map/features/Environment.h"

#include "data/GameContext.h"
#include "platform/core/Random.h"
#include "platform/render/Lighting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace drovenne {
namespace {

using Env = EnvironmentTypes;

constexpr float kFrame = 1.0F / 60.0F;
constexpr glm::vec4 kGround{0.8F, 0.6F, 0.4F, 1.0F};
constexpr std::uint64_t kSeed = 7;

// The environment on its own game context, a frame at a time.
class EnvironmentTest : public testing::Test {
protected:
    void Frame() { context.Loop().Frame(kFrame); }
    // Runs for `seconds`, recording the main light's intensity after each frame.
    std::vector<float> Run(float seconds)
    {
        std::vector<float> intensities;
        // The end is taken from the context's own clock, so the loop runs until game time, not
        // real time, has passed.
        const double end = context.Clock().Now() + seconds;
        while (context.Clock().Now() < end) {
            Frame();
            intensities.push_back(environment.MainLightIntensity());
        }
        return intensities;
    }

    // environment is built from context and random, so it must come after them. It is then also
    // destroyed before them, while the routines it has to remove still exist.
    GameContext context;
    platform::Random random{kSeed};
    Environment environment{context, random};
};

TEST_F(EnvironmentTest, TheEnvironmentListPicksLightsParticlesGroundAndThunder)
{
    // The values index the main and ambient colour arrays below, so their order must match the
    // order in which those arrays are filled.
    enum class Lights { Default, Rain, Night, NightRain };
    enum class Particles { Default, Rain, Night };
    struct Case {
        std::string name;
        std::vector<Env> environments;
        Lights lights;
        Particles particles;
    };
    // The order of the list does not matter. Night and Rain together give their own lights, Rain
    // wins over Night for the particles, and Day has no effect beside either of them.
    const std::vector<Case> cases = {
        {"day", {Env::Day}, Lights::Default, Particles::Default},
        {"rain", {Env::Rain}, Lights::Rain, Particles::Rain},
        {"night", {Env::Night}, Lights::Night, Particles::Night},
        {"night and rain", {Env::Night, Env::Rain}, Lights::NightRain, Particles::Rain},
        {"rain and night", {Env::Rain, Env::Night}, Lights::NightRain, Particles::Rain},
        {"day and rain", {Env::Day, Env::Rain}, Lights::Rain, Particles::Rain},
        {"day and night", {Env::Day, Env::Night}, Lights::Night, Particles::Night},
        {"all three", {Env::Night, Env::Day, Env::Rain}, Lights::NightRain, Particles::Rain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh environment for each case keeps one case's lights and particles from passing for
        // the next one's.
        Environment env(context, random);
        env.SetEnvironment(c.environments, kGround);

        const bool isNight = c.lights == Lights::Night || c.lights == Lights::NightRain;
        const bool isRain = c.lights == Lights::Rain || c.lights == Lights::NightRain;
        const glm::vec3 main[] = {
            env.defaultMainLightColor, env.rainMainLightColor, env.nightMainLightColor, env.nightRainMainLightColor};
        const glm::vec3 ambient[] = {env.defaultAmbientLightColor, env.rainAmbientLightColor,
            env.nightAmbientLightColor, env.nightRainAmbientLightColor};
        EXPECT_EQ(env.MainLightColor(), main[static_cast<int>(c.lights)]);
        EXPECT_EQ(env.AmbientLightColor(), ambient[static_cast<int>(c.lights)]);
        EXPECT_EQ(env.NightAmount(), isNight ? 1.0F : 0.0F);
        // Night dims the ground to three quarters and leaves alpha alone: (0.8, 0.6, 0.4) becomes
        // (0.6, 0.45, 0.3).
        EXPECT_EQ(env.GroundColour(), isNight ? glm::vec4(glm::vec3(kGround) * 0.75F, 1.0F) : kGround);

        EXPECT_EQ(env.DefaultParticles().IsPlaying(), c.particles == Particles::Default);
        EXPECT_EQ(env.RainParticles().IsPlaying(), c.particles == Particles::Rain);
        EXPECT_EQ(env.NightParticles().IsPlaying(), c.particles == Particles::Night);
        EXPECT_EQ(env.RainParticles().Object().IsActiveSelf(), c.particles == Particles::Rain);
        EXPECT_EQ(env.IsThunderRunning(), isRain);

        const platform::Lighting lighting = env.Lighting();
        EXPECT_EQ(lighting.lightColour, env.MainLightColor());
        EXPECT_EQ(lighting.ambientColour, env.AmbientLightColor());
        EXPECT_EQ(lighting.nightAmount, env.NightAmount());
    }
}

// Night is set first so that there is something to keep. The new ground arrives undimmed, 0.5 and
// not 0.375, although the night amount is still 1, because the dimming depends on the list passed
// in.
TEST_F(EnvironmentTest, AnEmptyListLeavesLightsAndParticlesButStillSetsTheGround)
{
    environment.SetEnvironment({Env::Night}, kGround);
    const glm::vec4 otherGround{0.5F, 0.5F, 0.5F, 1.0F};
    environment.SetEnvironment({}, otherGround);

    EXPECT_EQ(environment.MainLightColor(), environment.nightMainLightColor);
    EXPECT_EQ(environment.AmbientLightColor(), environment.nightAmbientLightColor);
    EXPECT_EQ(environment.NightAmount(), 1.0F);
    EXPECT_TRUE(environment.NightParticles().IsPlaying());
    EXPECT_FALSE(environment.DefaultParticles().IsPlaying());
    EXPECT_EQ(environment.GroundColour(), otherGround);
    EXPECT_FALSE(environment.IsThunderRunning());
}

// A single frame of an hour is far longer than any one particle effect should need to show that it
// would stop by itself.
TEST_F(EnvironmentTest, ParticlesKeepPlayingThroughALongGame)
{
    environment.SetEnvironment({Env::Rain}, kGround);
    context.Loop().Frame(3600.0F);
    EXPECT_TRUE(environment.RainParticles().IsPlaying());
}

// What an upward face of a light grey surface looks like under each environment.
glm::vec3 TopFace(const Environment& env, glm::vec3 emission = glm::vec3(0.0F))
{
    platform::Material material{glm::vec4(0.8F, 0.8F, 0.8F, 1.0F), emission};
    return glm::vec3(platform::ShadeFlat(material, glm::vec3(0.0F, 1.0F, 0.0F), env.Lighting()));
}

// The plain mean of the channels, enough to rank the environments against each other.
float Brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0F; }

TEST_F(EnvironmentTest, AuthoredLightsLookLikeTheirWeather)
{
    Environment day(context, random);
    day.SetEnvironment({Env::Day}, kGround);
    Environment rain(context, random);
    rain.SetEnvironment({Env::Rain}, kGround);
    Environment night(context, random);
    night.SetEnvironment({Env::Night}, kGround);
    Environment nightRain(context, random);
    nightRain.SetEnvironment({Env::Night, Env::Rain}, kGround);

    const glm::vec3 dayTop = TopFace(day);
    const glm::vec3 rainTop = TopFace(rain);
    const glm::vec3 nightTop = TopFace(night);
    // Day: warm and close to the surface's own colour.
    EXPECT_GT(dayTop.r, dayTop.b);
    EXPECT_NEAR(Brightness(dayTop), 0.8F, 0.05F);
    // Rain: dimmer and cooler than day.
    EXPECT_LT(Brightness(rainTop), Brightness(dayTop));
    EXPECT_GT(rainTop.b, rainTop.r);
    // Night: dark and a little blue; night rain darker still.
    EXPECT_LT(Brightness(nightTop), 0.4F);
    EXPECT_GT(nightTop.b, nightTop.r);
    EXPECT_LT(Brightness(TopFace(nightRain)), Brightness(nightTop));

    // Warm night emission stands out at night and does not show by day.
    const glm::vec3 warmGlow{0.9F, 0.6F, 0.25F};
    const glm::vec3 litWindow = TopFace(night, warmGlow);
    EXPECT_GT(litWindow.r, litWindow.b);
    EXPECT_GT(Brightness(litWindow), 2.0F * Brightness(nightTop));
    // Emission is scaled by the night amount, which is 0 by day, so the result is exactly equal
    // and needs no tolerance.
    EXPECT_EQ(TopFace(day, warmGlow), dayTop);
}

TEST_F(EnvironmentTest, ThunderWaitsThenFlashesFiveTimesFromTheSeededGenerator)
{
    environment.SetEnvironment({Env::Rain}, kGround);
    // This generator must make the same draws in the same order as the environment's: one wait,
    // then five targets. One draw more or less would put the second storm out of step.
    platform::Random expected{kSeed};

    double start = context.Clock().Now();
    for (int storm = 0; storm < 2; ++storm) {
        SCOPED_TRACE(storm);
        const float wait = expected.Range(7.5F, 15.0F);
        std::vector<float> targets;
        for (int i = 0; i < 5; ++i) {
            // Flashes 0, 2 and 4 brighten to between 1 and 1.5, while 1 and 3 dim to between 0.75
            // and 1.
            targets.push_back(i % 2 == 0 ? expected.Range(1.0F, 1.5F) : expected.Range(0.75F, 1.0F));
        }

        // Quiet until the wait is over; the first step shows one frame later.
        while (environment.MainLightIntensity() == 1.0F) {
            Frame();
            ASSERT_LT(context.Clock().Now() - start, 16.0);
        }
        EXPECT_NEAR(context.Clock().Now() - start, wait + kFrame, 0.5 * kFrame);

        // Each flash moves straight to its target over 0.15 s of frames; the
        // fifth is cut short by the return to 1 in its last frame.
        targets.back() = 1.0F;
        float from = 1.0F;
        for (const float target : targets) {
            SCOPED_TRACE(target);
            // The frame that made the first step has already run, in the waiting loop or at the
            // end of the previous flash, so the count starts at 1.
            int frames = 1;
            float previous = environment.MainLightIntensity();
            EXPECT_GE((previous - from) * (target - from), 0.0F);
            while (environment.MainLightIntensity() != target) {
                Frame();
                ++frames;
                const float now = environment.MainLightIntensity();
                EXPECT_GE(now, 0.75F);
                EXPECT_LE(now, 1.5F);
                // The fifth flash rises from below 1 towards a target above it, so the final
                // return to 1 can go downwards. Only that frame is let off the direction check.
                if (target != 1.0F || now != 1.0F) {
                    EXPECT_GE((now - previous) * (target - from), 0.0F);
                }
                previous = now;
                ASSERT_LT(frames, 20);
            }
            // 0.15 s is 9 frames. The tolerance accepts one frame either way, with a little extra
            // for float rounding.
            EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.15F, 1.01F * kFrame);
            from = target;
            // This frame makes the first step of the next flash. After the last one no frame is
            // run, so the next wait is timed from the moment the light returned to 1.
            if (target != 1.0F) {
                Frame();
            }
        }
        start = context.Clock().Now();
        EXPECT_EQ(environment.Lighting().lightColour, environment.rainMainLightColor);
    }
}

TEST_F(EnvironmentTest, ANewGameStopsThunderAndARainyOneRunsItOnce)
{
    environment.SetEnvironment({Env::Rain}, kGround);
    environment.SetEnvironment({Env::Night, Env::Rain}, kGround);
    // The second rainy call must replace the running routine. Two at once would both move the
    // light and share out the random draws.
    EXPECT_EQ(context.Routines().Count(&environment), 1u);

    // Caught in the middle of a storm, a clear game puts the light back.
    while (environment.MainLightIntensity() == 1.0F) {
        Frame();
    }
    environment.SetEnvironment({Env::Day}, kGround);
    EXPECT_EQ(environment.MainLightIntensity(), 1.0F);
    EXPECT_FALSE(environment.IsThunderRunning());
    // 40 s is longer than two of the longest waits, so a routine left behind would have flashed by
    // then.
    for (float intensity : Run(40.0F)) {
        ASSERT_EQ(intensity, 1.0F);
    }
}

TEST_F(EnvironmentTest, ThunderEndsWithTheEnvironment)
{
    {
        Environment passing(context, random);
        passing.SetEnvironment({Env::Rain}, kGround);
        EXPECT_EQ(context.Routines().Count(), 1u);
    }
    EXPECT_EQ(context.Routines().Count(), 0u);
    // Runs beyond the longest wait of 15 s, when a routine that outlived its environment would
    // have come due.
    Run(20.0F);
}

} // namespace
} // namespace drovenne
