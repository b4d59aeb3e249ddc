/*
 * Turns each animation request into one tween of the matching type, registered with the caller's
 * manager. Every function ends in Start, directly or by way of StartAlpha, StartNumber or
 * GlideRotate. Start builds the tween and then calls StartTween, which sets the start time and
 * adds it to the manager's list. From there Glidely::Update drives it, and the returned handle is
 * needed only to abort or inspect it.
 */
#include "kit/tween/GlideRequests.h"

#include "kit/tween/Tweens.h"

namespace pebblekit {
namespace {

// Tween comes first because it cannot be deduced and callers must name it, while the pack comes
// last so that its types are deduced. The pack holds the constructor arguments, the target and
// then its goal values, so their order must match the constructor of the tween type.
template <typename Tween, typename... Args>
TweenHandle Start(
    Glidely& tweens, float animTime, EaseType easeType, float startDelay, TweenCallback onComplete, Args&&... args)
{
    // Shared ownership must exist before StartTween runs, since that calls shared_from_this, which
    // throws on an object no shared_ptr owns. Forwarding keeps the target an lvalue, so the
    // constructor receives the caller's object and not a copy.
    auto tween = std::make_shared<Tween>(std::forward<Args>(args)...);
    tween->StartTween(tweens, animTime, easeType, startDelay, std::move(onComplete));
    // The manager's list holds its own reference, so a caller may discard the handle and the tween
    // still runs to its end.
    return tween;
}

template <typename Target>
TweenHandle StartAlpha(Glidely& tweens, Target& target, float alpha, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    // The goal colour is fixed now, before any delay: a target at (1, 0.5, 0, 1) with alpha 0
    // heads for (1, 0.5, 0, 0). A colour change made during the delay does not alter that goal.
    const glm::vec4 colour(glm::vec3(target.colour), alpha);
    return Start<ColorTween<Target>>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

template <typename Target>
TweenHandle StartNumber(Glidely& tweens, Target& text, int current, int target, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    // Written here because the manager does not update a tween during its delay. With current 10,
    // target 50 and a delay of 2 seconds, the text reads 10 for those 2 seconds instead of its old
    // content.
    text.text = std::to_string(current);
    return Start<NumberTween<Target>>(
        tweens, animTime, easeType, startDelay, std::move(onComplete), text, current, target);
}

} // namespace

// A request does not stop an earlier tween on the same property; both would run, and the older one
// shows. A caller replacing an animation has to abort the old handle first.
TweenHandle GlideRtMove(Glidely& tweens, platform::ui::RectTransform& target, glm::vec2 anchoredPosition,
    float animTime, EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<RtMoveTween>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, anchoredPosition);
}

TweenHandle GlideRtSize(Glidely& tweens, platform::ui::RectTransform& target, glm::vec2 sizeDelta, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<RtSizeTween>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, sizeDelta);
}

TweenHandle GlideRtScale(Glidely& tweens, platform::ui::RectTransform& target, glm::vec2 scale, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    // The two components go on as given; adding the third is left to the tween, whereas GlideScale
    // takes all three from the caller.
    return Start<RtScaleTween>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, scale);
}

TweenHandle GlideRtRotate(Glidely& tweens, platform::ui::RectTransform& target, glm::quat rotation, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    // The rectangle is passed as a SceneObject, so interface and scene rotations share one tween
    // type and a change to GlideRotate affects both.
    return GlideRotate(tweens, target, rotation, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideMove(Glidely& tweens, platform::SceneObject& target, glm::vec3 position, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<MoveTween>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, position);
}

TweenHandle GlideScale(Glidely& tweens, platform::SceneObject& target, glm::vec3 scale, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<ScaleTween>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, scale);
}

TweenHandle GlideRotate(Glidely& tweens, platform::SceneObject& target, glm::quat rotation, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<RotateTween>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, rotation);
}

TweenHandle GlideSize(Glidely& tweens, platform::Sprite& target, glm::vec2 size, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<SpriteSizeTween>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, size);
}

// The four GlideColor overloads differ only in the type given to ColorTween, so a new kind of
// coloured target needs its own overload here.
TweenHandle GlideColor(Glidely& tweens, platform::Sprite& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<ColorTween<platform::Sprite>>(
        tweens, animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

TweenHandle GlideColor(Glidely& tweens, platform::ui::Text& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return Start<ColorTween<platform::ui::Text>>(
        tweens, animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

TweenHandle GlideColor(Glidely& tweens, platform::ui::RichText& target, glm::vec4 colour, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<ColorTween<platform::ui::RichText>>(
        tweens, animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

TweenHandle GlideColor(Glidely& tweens, platform::ui::Image& target, glm::vec4 colour, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return Start<ColorTween<platform::ui::Image>>(
        tweens, animTime, easeType, startDelay, std::move(onComplete), target, colour);
}

TweenHandle GlideColorAlpha(Glidely& tweens, platform::Sprite& target, float alpha, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    // StartAlpha deduces the target type from the argument, so unlike GlideColor no template
    // argument is named.
    return StartAlpha(tweens, target, alpha, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideColorAlpha(Glidely& tweens, platform::ui::Text& target, float alpha, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    return StartAlpha(tweens, target, alpha, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideColorAlpha(Glidely& tweens, platform::ui::RichText& target, float alpha, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return StartAlpha(tweens, target, alpha, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideColorAlpha(Glidely& tweens, platform::ui::Image& target, float alpha, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return StartAlpha(tweens, target, alpha, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideChangeNumber(Glidely& tweens, platform::ui::Text& text, int current, int target, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    // Unlike the other requests, the starting value comes from the caller and is not read back
    // from the displayed text.
    return StartNumber(tweens, text, current, target, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideChangeNumber(Glidely& tweens, platform::ui::RichText& text, int current, int target, float animTime,
    EaseType easeType, float startDelay, TweenCallback onComplete)
{
    return StartNumber(tweens, text, current, target, animTime, easeType, startDelay, std::move(onComplete));
}

TweenHandle GlideFontSize(Glidely& tweens, platform::ui::Text& target, float fontSize, bool isResizeEnabled,
    float animTime, EaseType easeType, float startDelay, TweenCallback onComplete)
{
    // Two values follow the target here, and the pack in Start carries both to the constructor in
    // this order.
    return Start<FontSizeTween>(
        tweens, animTime, easeType, startDelay, std::move(onComplete), target, fontSize, isResizeEnabled);
}

TweenHandle GlideVolume(Glidely& tweens, platform::AudioSource& target, float volume, float animTime, EaseType easeType,
    float startDelay, TweenCallback onComplete)
{
    // The volume is passed on as given, with no limit applied at this point.
    return Start<VolumeTween>(tweens, animTime, easeType, startDelay, std::move(onComplete), target, volume);
}

} // namespace pebblekit
