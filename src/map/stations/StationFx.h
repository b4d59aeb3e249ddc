#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "map/features/ParticleEffect.h"
#include "platform/core/Event.h"
#include "platform/core/Routines.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace drovenne {

// The authored look a halo ring is drawn with, and the colour the effect
// fades.
struct HaloMaterial {
    std::string name;
    glm::vec4 color{1.0F};
};

// A halo that rises from a station with a puff of particles: for a station
// added or upgraded, or in red for a lost parcel. Runs on the engine clock
// and raises RemovedEvent once its halo has faded and its particles died.
class StationFx : public platform::SceneObject {
public:
    enum class FxType { Default = 0, PackageLost = 1 };

    explicit StationFx(GameContext& context);
    ~StationFx() override;

    platform::Event<StationFx&> RemovedEvent;

    void ShowHaloParticlesAnim(glm::vec3 pos, glm::vec4 particlesColor, const HaloMaterial& haloMaterial, float scale);
    void ShowPackageLostHaloAnim(glm::vec3 pos, const HaloMaterial& haloMaterial, float scale);

    platform::SceneObject& HaloRenderer() { return haloRenderer; }
    const platform::SceneObject& HaloRenderer() const { return haloRenderer; }
    const HaloMaterial& HaloRendererMaterial() const { return haloMaterial; }
    ParticleEffect& HaloParticles() { return haloParticles; }
    const ParticleEffect& HaloParticles() const { return haloParticles; }
    ParticleEffect& HaloParticlesLost() { return haloParticlesLost; }
    const ParticleEffect& HaloParticlesLost() const { return haloParticlesLost; }
    FxType CurrentFxType() const { return currentFxType; }

private:
    void SetupHalo(FxType fxType, glm::vec3 pos, const HaloMaterial& material, float scale);
    void ShowParticles(ParticleEffect& particles, float scale);
    void StartFade(float fadeTime);
    platform::Routine FadeHalo(float fadeTime);
    ParticleEffect& CurrentParticles();

    GameContext& context;
    platform::SceneObject haloRenderer{"Halo"};
    HaloMaterial haloMaterial;
    ParticleEffect haloParticles{context.Clock(), "HaloParticles", 1.0F};
    ParticleEffect haloParticlesLost{context.Clock(), "HaloParticlesLost", 1.5F};
    FxType currentFxType = FxType::Default;
    pebblekit::TweenHandle haloTween;
    platform::RoutineHandle fadeRoutine;
};

} // namespace drovenne
