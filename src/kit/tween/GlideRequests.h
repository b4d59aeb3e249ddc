#pragma once

#include "kit/tween/BaseTween.h"
#include "kit/tween/EaseType.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>

namespace platform {
class AudioSource;
class SceneObject;
class Sprite;
} // namespace platform

namespace platform::ui {
class Image;
class RectTransform;
class RichText;
class Text;
} // namespace platform::ui

namespace pebblekit {

// Each request reads the present value from the target, starts a new tween
// towards the given value and returns it; abort it through the handle. The
// target must outlive the tween or have it aborted first.
using TweenHandle = std::shared_ptr<BaseTween>;
using TweenCallback = std::function<void()>;

// Interface elements.
TweenHandle GlideRtMove(platform::ui::RectTransform& target, glm::vec2 anchoredPosition, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideRtSize(platform::ui::RectTransform& target, glm::vec2 sizeDelta, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
// Sets the third scale component to 0.
TweenHandle GlideRtScale(platform::ui::RectTransform& target, glm::vec2 scale, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideRtRotate(platform::ui::RectTransform& target, glm::quat rotation, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

// Scene objects, in local space.
TweenHandle GlideMove(platform::SceneObject& target, glm::vec3 position, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideScale(platform::SceneObject& target, glm::vec3 scale, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideRotate(platform::SceneObject& target, glm::quat rotation, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

TweenHandle GlideSize(platform::Sprite& target, glm::vec2 size, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

// Colours never pass their target, whatever the curve.
TweenHandle GlideColor(platform::Sprite& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColor(platform::ui::Text& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColor(platform::ui::RichText& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColor(platform::ui::Image& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

// Fades the alpha; red, green and blue stay as they are at the request.
TweenHandle GlideColorAlpha(platform::Sprite& target, float alpha, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColorAlpha(platform::ui::Text& target, float alpha, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColorAlpha(platform::ui::RichText& target, float alpha, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColorAlpha(platform::ui::Image& target, float alpha, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

// Shows `current` at once, then counts to `target` in whole numbers.
TweenHandle GlideChangeNumber(platform::ui::Text& text, int current, int target, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideChangeNumber(platform::ui::RichText& text, int current, int target, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

// With isResizeEnabled the auto-size maximum is animated instead of the font size.
TweenHandle GlideFontSize(platform::ui::Text& target, float fontSize, bool isResizeEnabled, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});

TweenHandle GlideVolume(platform::AudioSource& target, float volume, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

// Material blends (GlideMaterialLerp) join here once scene materials exist:
// a tween holding the material at request time and the target material,
// applying the renderer's blend with t.

} // namespace pebblekit
