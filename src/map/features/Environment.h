#pragma once

#include "data/GameContext.h"
#include "map/features/IEnvironment.h"
#include "map/features/ParticleEffect.h"
#include "platform/core/Routines.h"
#include "platform/render/Lighting.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace platform {
class Random;
} // namespace platform

namespace drovenne {

// The light, weather and ground tint of the running game. The world view
// draws with Lighting() and colours the ground with GroundColour().
class Environment : public IEnvironment {
public:
    // The ground darkens by this much at night.
    static constexpr glm::vec4 NightGroundTint{0.75F, 0.75F, 0.75F, 1.0F};
    static constexpr float ThunderMinWait = 7.5F;
    static constexpr float ThunderMaxWait = 15.0F;
    static constexpr int ThunderFlashes = 5;
    static constexpr float ThunderFlashTime = 0.15F;

    // Thunder draws its waits and flashes from `random` and runs on the
    // game's routines, on its engine clock.
    Environment(GameContext& context, platform::Random& random);
    ~Environment() override;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    void SetEnvironment(const std::vector<EnvironmentTypes>& environments, glm::vec4 groundColour) override;

    // Day is warm and clear, rain cooler and dimmer, night a dim blue-grey:
    // dark enough for the warm night emission to carry the scene, with a
    // little of each level's own ground colour left.
    glm::vec3 defaultMainLightColor{0.74F, 0.69F, 0.60F};
    glm::vec3 rainMainLightColor{0.45F, 0.48F, 0.53F};
    glm::vec3 nightMainLightColor{0.26F, 0.27F, 0.31F};
    glm::vec3 nightRainMainLightColor{0.23F, 0.24F, 0.28F};
    glm::vec3 defaultAmbientLightColor{0.46F, 0.47F, 0.50F};
    glm::vec3 rainAmbientLightColor{0.42F, 0.45F, 0.51F};
    glm::vec3 nightAmbientLightColor{0.23F, 0.24F, 0.28F};
    glm::vec3 nightRainAmbientLightColor{0.20F, 0.21F, 0.25F};

    // The main light's colour scaled by its intensity, the ambient colour and
    // how much night emission shows.
    platform::Lighting Lighting() const;
    glm::vec4 GroundColour() const { return groundColour; }
    glm::vec3 MainLightColor() const { return mainLightColor; }
    float MainLightIntensity() const { return mainLightIntensity; }
    glm::vec3 AmbientLightColor() const { return ambientLightColor; }
    float NightAmount() const { return nightAmount; }
    bool IsThunderRunning() const;

    const ParticleEffect& DefaultParticles() const { return defaultParticles; }
    const ParticleEffect& RainParticles() const { return rainParticles; }
    const ParticleEffect& NightParticles() const { return nightParticles; }

private:
    void SetLights(glm::vec3 mainColor, glm::vec3 ambientColor, bool isNight);
    void SetParticles(bool isDay, bool isRain, bool isNight);
    void StopThunder();
    platform::Routine Thunder();

    GameContext& context;
    platform::Random& random;
    glm::vec4 groundColour{1.0F};
    glm::vec3 mainLightColor = defaultMainLightColor;
    float mainLightIntensity = 1.0F;
    glm::vec3 ambientLightColor = defaultAmbientLightColor;
    float nightAmount = 0.0F;
    // Weather loops for as long as it is shown.
    ParticleEffect defaultParticles;
    ParticleEffect rainParticles;
    ParticleEffect nightParticles;
    platform::RoutineHandle thunder;
};

} // namespace drovenne
