/*
 * Draws a pill-shaped switch and animates it between off and on. SetButtonState only notes the new
 * goal and the value it starts from; Update moves the time on and draws, so it must be called each
 * frame for a change to show. Show turns one value from 0 to 1 into the knob's place and the alpha
 * of the fill and tick.
 */
#include "ui/settings/ToggleButton.h"

#include "data/RuntimeData.h"
#include "kit/tween/Equations.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

constexpr glm::vec2 TrackSize{200.0F, 96.0F};
constexpr float KnobSize = 80.0F;
constexpr glm::vec4 TrackOff{0.82F, 0.85F, 0.88F, 1.0F};

} // namespace

ToggleButton::ToggleButton(platform::ui::RectTransform& parent, std::string name) : track_(std::move(name))
{
    track_.SetParent(&parent);
    track_.sizeDelta = TrackSize;
    StyleButton(track_, TrackOff, TrackSize.y * 0.5F);
    track_.hasShadow = false;
    fill_.SetParent(&track_);
    fill_.Stretch();
    fill_.colour = RuntimeData::Turquoise();
    fill_.cornerRadius = TrackSize.y * 0.5F;
    tick_.SetParent(&track_);
    StyleIcon(tick_, Glyphs::Check, Colours::White, 40.0F);
    tick_.AnchorAt({0.5F, 0.5F});
    tick_.sizeDelta = glm::vec2(KnobSize);
    // The tick sits where the knob rests when off, so the knob slides away from it on the way to
    // on.
    tick_.anchoredPosition = {-KnobX, 0.0F};
    knob_.SetParent(&track_);
    knob_.AnchorAt({0.5F, 0.5F});
    knob_.sizeDelta = glm::vec2(KnobSize);
    knob_.colour = Colours::White;
    knob_.cornerRadius = KnobSize * 0.5F;
    knob_.hasShadow = true;
    knob_.shadow.offset = {0.0F, -3.0F};
    knob_.shadow.softness = 10.0F;
    SetButtonStateImmediate(false);
}

void ToggleButton::SetButtonState(bool isOn)
{
    if (isOn == isOn_) {
        return;
    }
    // A switch pressed again mid-way turns back from where it is.
    const float eased = pebblekit::Equations::GetValue(
        std::clamp(elapsed_ / AnimationTime, 0.0F, 1.0F), pebblekit::EaseType::EaseInOut);
    // Must be worked out before isOn_ changes, since isOn_ still names the old goal here. Turned
    // back at 0.25 on the way on, the switch takes the full AnimationTime to return to 0.
    const float current = from_ + ((isOn_ ? 1.0F : 0.0F) - from_) * eased;
    isOn_ = isOn;
    from_ = current;
    elapsed_ = 0.0F;
}

void ToggleButton::SetButtonStateImmediate(bool isOn)
{
    isOn_ = isOn;
    from_ = isOn ? 1.0F : 0.0F;
    elapsed_ = AnimationTime;
    Show(from_);
}

void ToggleButton::Update(float dt)
{
    elapsed_ = std::min(AnimationTime, elapsed_ + dt);
    const float eased = pebblekit::Equations::GetValue(elapsed_ / AnimationTime, pebblekit::EaseType::EaseInOut);
    Show(from_ + ((isOn_ ? 1.0F : 0.0F) - from_) * eased);
}

void ToggleButton::Show(float onness)
{
    // The knob's x is -50 at 0, 0 at 0.5 and 50 at 1.
    knob_.anchoredPosition = {-KnobX + 2.0F * KnobX * onness, 0.0F};
    fill_.colour.a = onness;
    tick_.colour.a = onness;
}

} // namespace drovenne::ui
