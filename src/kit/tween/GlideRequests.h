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

class Glidely;

// Each request reads the present value from the target, starts a new tween
// on the given manager towards the given value and returns it; abort it through the handle. The
// target must outlive the tween or have it aborted first.
using TweenHandle = std::shared_ptr<BaseTween>;
using TweenCallback = std::function<void()>;

// Interface elements.
TweenHandle GlideRtMove(Glidely& tweens, platform::ui::RectTransform& target, glm::vec2 anchoredPosition,
    float animTime, EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideRtSize(Glidely& tweens, platform::ui::RectTransform& target, glm::vec2 sizeDelta, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
// Sets the third scale component to 0.
TweenHandle GlideRtScale(Glidely& tweens, platform::ui::RectTransform& target, glm::vec2 scale, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideRtRotate(Glidely& tweens, platform::ui::RectTransform& target, glm::quat rotation, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});

// Scene objects, in local space.
TweenHandle GlideMove(Glidely& tweens, platform::SceneObject& target, glm::vec3 position, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideScale(Glidely& tweens, platform::SceneObject& target, glm::vec3 scale, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideRotate(Glidely& tweens, platform::SceneObject& target, glm::quat rotation, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});

TweenHandle GlideSize(Glidely& tweens, platform::Sprite& target, glm::vec2 size, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

// Colours never pass their target, whatever the curve.
TweenHandle GlideColor(Glidely& tweens, platform::Sprite& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColor(Glidely& tweens, platform::ui::Text& target, glm::vec4 colour, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColor(Glidely& tweens, platform::ui::RichText& target, glm::vec4 colour, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColor(Glidely& tweens, platform::ui::Image& target, glm::vec4 colour, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});

// Fades the alpha; red, green and blue stay as they are at the request.
TweenHandle GlideColorAlpha(Glidely& tweens, platform::Sprite& target, float alpha, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColorAlpha(Glidely& tweens, platform::ui::Text& target, float alpha, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColorAlpha(Glidely& tweens, platform::ui::RichText& target, float alpha, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideColorAlpha(Glidely& tweens, platform::ui::Image& target, float alpha, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});

// Shows `current` at once, then counts to `target` in whole numbers.
TweenHandle GlideChangeNumber(Glidely& tweens, platform::ui::Text& text, int current, int target, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});
TweenHandle GlideChangeNumber(Glidely& tweens, platform::ui::RichText& text, int current, int target, float animTime,
    EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});

// With isResizeEnabled the auto-size maximum is animated instead of the font size.
TweenHandle GlideFontSize(Glidely& tweens, platform::ui::Text& target, float fontSize, bool isResizeEnabled,
    float animTime, EaseType easeType, float startDelay = 0.0F, TweenCallback onComplete = {});

TweenHandle GlideVolume(Glidely& tweens, platform::AudioSource& target, float volume, float animTime, EaseType easeType,
    float startDelay = 0.0F, TweenCallback onComplete = {});

// Material blends (GlideMaterialLerp) join here once scene materials exist:
// a tween holding the material at request time and the target material,
// applying the renderer's blend with t.

} // namespace pebblekit
