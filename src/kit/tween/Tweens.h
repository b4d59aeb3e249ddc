#pragma once

#include "kit/tween/BaseTween.h"
#include "kit/tween/Interpolation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace pebblekit {

// The tween kinds. Each reads its start value from the target when it is
// made and keeps a reference to the target: whoever destroys a target aborts
// its tweens first.

// Drives one field of the target straight from its start to its target value.
template <typename Target, typename Value, Value Target::*field, Blend blend>
class FieldTween final : public BaseTween {
public:
    FieldTween(Target& target, const Value& to) : target_(target), from_(target.*field), to_(to) { }
    void UpdateTween(float t) override { target_.*field = Interpolate<blend>(from_, to_, t); }

private:
    Target& target_;
    Value from_;
    Value to_;
};

using RtMoveTween = FieldTween<platform::ui::RectTransform, glm::vec2, &platform::ui::RectTransform::anchoredPosition,
    Blend::Unclamped>;
using RtSizeTween =
    FieldTween<platform::ui::RectTransform, glm::vec2, &platform::ui::RectTransform::sizeDelta, Blend::Unclamped>;
// Serves scene objects and interface elements alike.
using RotateTween =
    FieldTween<platform::SceneObject, glm::quat, &platform::SceneObject::localRotation, Blend::Unclamped>;
using MoveTween = FieldTween<platform::SceneObject, glm::vec3, &platform::SceneObject::localPosition, Blend::Unclamped>;
using ScaleTween = FieldTween<platform::SceneObject, glm::vec3, &platform::SceneObject::localScale, Blend::Unclamped>;
using SpriteSizeTween = FieldTween<platform::Sprite, glm::vec2, &platform::Sprite::size, Blend::Unclamped>;
template <typename Target> using ColorTween = FieldTween<Target, glm::vec4, &Target::colour, Blend::Clamped>;

// Interface scale is flat: the third component is set to 0.
class RtScaleTween final : public BaseTween {
public:
    RtScaleTween(platform::ui::RectTransform& target, const glm::vec2& to);
    void UpdateTween(float t) override;

private:
    platform::ui::RectTransform& target_;
    glm::vec2 from_;
    glm::vec2 to_;
};

// Numbers and font sizes: clamped, then rounded halves to even.
int RoundedBlend(double from, double to, float t);

// Counts the shown number of a text or rich text up or down, whole numbers only.
template <typename Target> class NumberTween final : public BaseTween {
public:
    NumberTween(Target& target, int from, int to) : target_(target), from_(from), to_(to) { }
    void UpdateTween(float t) override { target_.text = std::to_string(RoundedBlend(from_, to_, t)); }

private:
    Target& target_;
    int from_;
    int to_;
};

// The font size, or with auto-sizing on, the largest size auto-sizing may pick.
class FontSizeTween final : public BaseTween {
public:
    FontSizeTween(platform::ui::Text& target, float to, bool isResizeEnabled);
    void UpdateTween(float t) override;

private:
    platform::ui::Text& target_;
    float platform::ui::Text::*field_;
    float from_;
    float to_;
};

class VolumeTween final : public BaseTween {
public:
    VolumeTween(platform::AudioSource& target, float to) : target_(target), from_(target.Volume()), to_(to) { }
    void UpdateTween(float t) override { target_.SetVolume(Interpolate<Blend::Clamped>(from_, to_, t)); }

private:
    platform::AudioSource& target_;
    float from_;
    float to_;
};

} // namespace pebblekit
