/*
 * Plays a halo that rises from the ground while its colour fades out, together with one of two
 * particle effects. Both Show methods go through SetupHalo, which ends the previous run so the
 * object can be used again. The rise is a tween on the halo's height; the fade is a routine that
 * also waits for the particles and then raises RemovedEvent.
 */
#include "map/stations/StationFx.h"

#include "data/GameContext.h"
#include "kit/tween/StopTween.h"

#include <algorithm>

namespace drovenne {

namespace {
constexpr float kHaloHeight = 2.5F;
constexpr float kRiseTime = 0.3F;
constexpr float kFadeTime = 0.225F;
constexpr float kLostRiseTime = 1.0F;
constexpr float kLostFadeTime = 1.25F;
constexpr float kParticlesCheckInterval = 0.25F;
} // namespace

StationFx::StationFx(GameContext& gameContext) : platform::SceneObject("StationFx"), context(gameContext)
{
    haloRenderer.SetParent(this);
    haloParticles.Object().SetParent(this);
    haloParticlesLost.Object().SetParent(this);
    haloParticles.SetActive(false);
    haloParticlesLost.SetActive(false);
}

StationFx::~StationFx()
{
    context.Routines().StopAll(this);
    StopTween(haloTween);
}

void StationFx::SetupHalo(FxType fxType, glm::vec3 pos, const HaloMaterial& material, float scale)
{
    // An earlier rise or fade would act on the new halo: the rise would start a second fade, and
    // the fade would dim the fresh colour and raise RemovedEvent early.
    StopTween(haloTween);
    if (fadeRoutine) {
        context.Routines().Stop(fadeRoutine);
        fadeRoutine = {};
    }
    haloParticles.SetActive(false);
    haloParticlesLost.SetActive(false);
    currentFxType = fxType;
    haloMaterial = material;
    // The previous fade changed only this copy of the material; full alpha here makes each run
    // start opaque whatever the caller's colour holds.
    haloMaterial.color.a = 1.0F;
    localPosition = pos;
    haloRenderer.localScale = glm::vec3(scale, 0.0F, scale);
}

void StationFx::ShowParticles(ParticleEffect& particles, float scale)
{
    const glm::vec3 shape = particles.ShapeScale();
    // Half the halo's scale goes to x and y, so a scale of 3 gives 1.5; z keeps its set value.
    particles.SetShapeScale(glm::vec3(scale * 0.5F, scale * 0.5F, shape.z));
    particles.SetActive(true);
}

void StationFx::ShowHaloParticlesAnim(
    glm::vec3 pos, glm::vec4 particlesColor, const HaloMaterial& material, float scale)
{
    SetupHalo(FxType::Default, pos, material, scale);
    haloParticles.SetStartColor(particlesColor);
    ShowParticles(haloParticles, scale);
    // The fade waits for the rise to end, so the halo is gone after 0.3 + 0.225 = 0.525 s.
    haloTween = pebblekit::GlideScale(context.Tweens(), haloRenderer, glm::vec3(scale, kHaloHeight, scale), kRiseTime,
        pebblekit::EaseType::EaseInOut, 0.0F, [this] { StartFade(kFadeTime); });
}

void StationFx::ShowPackageLostHaloAnim(glm::vec3 pos, const HaloMaterial& material, float scale)
{
    SetupHalo(FxType::PackageLost, pos, material, scale);
    ShowParticles(haloParticlesLost, scale);
    haloTween = pebblekit::GlideScale(context.Tweens(), haloRenderer, glm::vec3(scale, kHaloHeight, scale),
        kLostRiseTime, pebblekit::EaseType::EaseInOut);
    // Here the fade runs alongside the rise. At 1 s the halo reaches full height with alpha down
    // to about 0.2, and it is clear at 1.25 s.
    StartFade(kLostFadeTime);
}

void StationFx::StartFade(float fadeTime) { fadeRoutine = context.Routines().Start(this, FadeHalo(fadeTime)); }

ParticleEffect& StationFx::CurrentParticles()
{
    return currentFxType == FxType::PackageLost ? haloParticlesLost : haloParticles;
}

platform::Routine StationFx::FadeHalo(float fadeTime)
{
    const glm::vec4 from = haloMaterial.color;
    const glm::vec4 to{from.r, from.g, from.b, 0.0F};
    float elapsed = 0.0F;
    while (elapsed < fadeTime) {
        elapsed += context.Clock().DeltaTime();
        // The min keeps a long last frame from pushing alpha below zero.
        haloMaterial.color = from + (to - from) * std::min(1.0F, elapsed / fadeTime);
        co_await platform::WaitForFrame();
    }
    while (CurrentParticles().IsPlaying()) {
        co_await platform::WaitForSeconds(kParticlesCheckInterval);
    }
    // Cleared before the event, so a listener that shows the effect again does not have SetupHalo
    // stop the routine it is being called from.
    fadeRoutine = {};
    RemovedEvent.Raise(*this);
}

} // namespace drovenne
