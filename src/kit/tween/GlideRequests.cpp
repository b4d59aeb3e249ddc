#include "kit/tween/GlideRequests.h"

#include "kit/tween/Tweens.h"

namespace pebblekit {
namespace {

template <typename Tween, typename... Args>
TweenHandle Start(float animTime, EaseType easeType, float startDelay, TweenCallback onComplete, Args&&... args)
{
    auto tween = std::make_shared<Tween>(std::forward<Args>(args)...);
    tween->StartTween(animTime, easeType, startDelay, std::move(onComplete));
    return tween;
}

template <typename Target>
TweenHandle StartAlpha(
    Target& target, float alpha, float animTime, EaseType easeType, float startDelay, TweenCallback onComplete)
{
    const glm::vec4 colour(glm::vec3(target.colour), alpha);
    return Start<ColorTween<Target>>(animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

template <typename Target>
TweenHandle StartNumber(Target& text, int current, int target, float animTime, EaseType easeType, float startDelay,
    TweenCallback onComplete)
{
    text.text = std::to_string(current);
    return Start<NumberTween<Target>>(animTime, easeType, startDelay, std::move(onComplete), text, current, target);
}

} // namespace

TweenHandle GlideRtMove(platform::ui::RectTransform& target, glm::vec2 anchoredPosition, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<RtMoveTween>(animTime, easeType, startDelay, std::move(onComplete), target, anchoredPosition);
}

TweenHandle GlideRtSize(platform::ui::RectTransform& target, glm::vec2 sizeDelta, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<RtSizeTween>(animTime, easeType, startDelay, std::move(onComplete), target, sizeDelta);
}

TweenHandle GlideRtScale(platform::ui::RectTransform& target, glm::vec2 scale, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<RtScaleTween>(animTime, easeType, startDelay, std::move(onComplete), target, scale);
}

TweenHandle GlideRtRotate(platform::ui::RectTransform& target, glm::quat rotation, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return GlideRotate(target, rotation, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideMove(platform::SceneObject& target, glm::vec3 position, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<MoveTween>(animTime, easeType, startDelay, std::move(onComplete), target, position);
}

TweenHandle GlideScale(platform::SceneObject& target, glm::vec3 scale, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<ScaleTween>(animTime, easeType, startDelay, std::move(onComplete), target, scale);
}

TweenHandle GlideRotate(platform::SceneObject& target, glm::quat rotation, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<RotateTween>(animTime, easeType, startDelay, std::move(onComplete), target, rotation);
}

TweenHandle GlideSize(platform::Sprite& target, glm::vec2 size, float animTime, EaseType easeType, float startDelay,
    TweenCallback onComplete)
{
    return Start<SpriteSizeTween>(animTime, easeType, startDelay, std::move(onComplete), target, size);
}

TweenHandle GlideColor(platform::Sprite& target, glm::vec4 colour, float animTime, EaseType easeType, float startDelay,
    TweenCallback onComplete)
{
    return Start<ColorTween<platform::Sprite>>(animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

TweenHandle GlideColor(platform::ui::Text& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<ColorTween<platform::ui::Text>>(animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

TweenHandle GlideColor(platform::ui::RichText& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<ColorTween<platform::ui::RichText>>(
        animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

TweenHandle GlideColor(platform::ui::Image& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<ColorTween<platform::ui::Image>>(
        animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

TweenHandle GlideColorAlpha(platform::Sprite& target, float alpha, float animTime, EaseType easeType, float startDelay,
    TweenCallback onComplete)
{
    return StartAlpha(target, alpha, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideColorAlpha(platform::ui::Text& target, float alpha, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return StartAlpha(target, alpha, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideColorAlpha(platform::ui::RichText& target, float alpha, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return StartAlpha(target, alpha, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideColorAlpha(platform::ui::Image& target, float alpha, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return StartAlpha(target, alpha, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideChangeNumber(platform::ui::Text& text, int current, int target, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return StartNumber(text, current, target, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideChangeNumber(platform::ui::RichText& text, int current, int target, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return StartNumber(text, current, target, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideFontSize(platform::ui::Text& target, float fontSize, bool isResizeEnabled, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<FontSizeTween>(
        animTime, easeType, startDelay, std::move(onComplete), target, fontSize, isResizeEnabled);
}

TweenHandle GlideVolume(platform::AudioSource& target, float volume, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<VolumeTween>(animTime, easeType, startDelay, std::move(onComplete), target, volume);
}

} // namespace pebblekit
