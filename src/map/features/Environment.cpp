/*
 * Sets the light, ground colour, particles and thunder for the kinds of weather a game names.
 * SetEnvironment picks one set of colours and one particle effect, then stops any old thunder
 * before it starts a new routine. That routine changes only the main light's intensity, which
 * Lighting multiplies into the colour each time it is asked, so flashes show without touching the
 * chosen colours.
 */
#include "map/features/Environment.h"

#include "data/GameContext.h"
#include "platform/core/Random.h"

#include <glm/common.hpp>

#include <algorithm>
#include <limits>

namespace drovenne {
namespace {

// An endless duration, for effects that run until they are switched off.
constexpr float Looping = std::numeric_limits<float>::infinity();

bool Holds(const std::vector<EnvironmentTypes>& environments, EnvironmentTypes type)
{
    return std::find(environments.begin(), environments.end(), type) != environments.end();
}

} // namespace

Environment::Environment(GameContext& gameContext, platform::Random& randomSource)
    : context(gameContext),
      random(randomSource),
      defaultParticles(gameContext.Clock(), "DayParticles", Looping),
      rainParticles(gameContext.Clock(), "RainStreaks", Looping),
      nightParticles(gameContext.Clock(), "NightMotes", Looping)
{
    // Nothing shows until SetEnvironment has chosen the weather.
    defaultParticles.SetActive(false);
    rainParticles.SetActive(false);
    nightParticles.SetActive(false);
}

// The thunder routine works on this object's members, so it must not outlive it.
Environment::~Environment() { context.Routines().StopAll(this); }

void Environment::SetEnvironment(const std::vector<EnvironmentTypes>& environments, glm::vec4 groundMaterial)
{
    const bool isDay = Holds(environments, EnvironmentTypes::Day);
    const bool isRain = Holds(environments, EnvironmentTypes::Rain);
    const bool isNight = Holds(environments, EnvironmentTypes::Night);

    groundColour = isNight ? groundMaterial * NightGroundTint : groundMaterial;

    // The combined case comes first, or the plain night branch would catch it. With none of the
    // three kinds named, the earlier lights and particles stay, though the ground colour still
    // changes.
    if (isNight && isRain) {
        SetLights(nightRainMainLightColor, nightRainAmbientLightColor, true);
    } else if (isNight) {
        SetLights(nightMainLightColor, nightAmbientLightColor, true);
    } else if (isRain) {
        SetLights(rainMainLightColor, rainAmbientLightColor, false);
    } else if (isDay) {
        SetLights(defaultMainLightColor, defaultAmbientLightColor, false);
    }

    if (isDay || isRain || isNight) {
        SetParticles(isDay, isRain, isNight);
    }

    // A new game brings its own weather: thunder from an earlier rainy game
    // must not flash over a clear one, nor run twice over a second rainy one.
    StopThunder();
    if (isRain) {
        thunder = context.Routines().Start(this, Thunder());
    }
}

// Starts from the day preset, so whatever is not set here keeps its daytime value.
platform::Lighting Environment::Lighting() const
{
    platform::Lighting lighting = platform::Lighting::Day();
    lighting.lightColour = mainLightColor * mainLightIntensity;
    lighting.ambientColour = ambientLightColor;
    lighting.nightAmount = nightAmount;
    return lighting;
}

bool Environment::IsThunderRunning() const { return context.Routines().IsRunning(thunder); }

void Environment::SetLights(glm::vec3 mainColor, glm::vec3 ambientColor, bool isNight)
{
    mainLightColor = mainColor;
    ambientLightColor = ambientColor;
    nightAmount = isNight ? 1.0F : 0.0F;
}

void Environment::SetParticles(bool isDay, bool isRain, bool isNight)
{
    // Rain outweighs night, night outweighs day.
    rainParticles.SetActive(isRain);
    nightParticles.SetActive(!isRain && isNight);
    defaultParticles.SetActive(!isRain && !isNight && isDay);
}

void Environment::StopThunder()
{
    // A routine stopped in the middle of a flash would leave the light too bright or too dim, so
    // the intensity goes back to 1.
    if (context.Routines().Stop(thunder)) {
        mainLightIntensity = 1.0F;
    }
    thunder = {};
}

platform::Routine Environment::Thunder()
{
    while (true) {
        co_await platform::WaitForSeconds(random.Range(ThunderMinWait, ThunderMaxWait));
        for (int i = 0; i < ThunderFlashes; ++i) {
            // Flashes 0, 2 and 4 aim at or above the normal intensity, 1 and 3 at or below it,
            // which makes the light flicker.
            const float target = i % 2 == 0 ? random.Range(1.0F, 1.5F) : random.Range(0.75F, 1.0F);
            // Each flash blends from where the last one ended, so the intensity does not jump
            // between them.
            const float from = mainLightIntensity;
            // Frame time, not game time: the sky flashes on while the game is paused.
            for (float elapsed = 0.0F; elapsed < ThunderFlashTime;) {
                co_await platform::WaitForFrame();
                elapsed += context.Clock().DeltaTime();
                // The cap makes the last frame land exactly on the target, however long that frame
                // was.
                mainLightIntensity = glm::mix(from, target, std::min(elapsed / ThunderFlashTime, 1.0F));
            }
        }
        // The fifth flash is a bright one, so the normal intensity has to be restored before the
        // next wait.
        mainLightIntensity = 1.0F;
    }
}

} // namespace drovenne
