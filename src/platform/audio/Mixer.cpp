/*
 * Renders all sources into interleaved stereo by adding them onto a zeroed buffer, in blocks of at
 * most kBlockFrames. Each block first advances the group fades, then mixes the sources towards the
 * gains those fades give, then lets the input mixers add their own blocks to the same memory. A
 * source stores the gain it reached, and its next block ramps from there, so changes of volume,
 * mute or pause are spread over a block.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cassert>

namespace platform {

namespace {

// Adds frames of clip from position on, with the gain ramping linearly from
// g0 to g1 over the whole block. Returns the position after; a clip that is
// not looping ends at its length.
std::size_t MixClip(
    const AudioClip& clip, std::size_t position, bool loop, float g0, float g1, float* out, std::size_t frames)
{
    const std::size_t length = clip.Frames();
    // Render passes no block of zero frames, so this never divides by zero.
    const float step = (g1 - g0) / static_cast<float>(frames);
    const bool stereo = clip.channels == 2;
    for (std::size_t i = 0; i < frames; ++i) {
        if (position >= length) {
            // The length test also stops an empty looping clip, which has no frame to wrap to.
            if (!loop || length == 0) {
                return length;
            }
            position = 0;
        }
        // Counting from i + 1 puts the last frame exactly on g1, where the next block starts: from
        // 0 to 1 over 256 frames the gains are 1/256, 2/256 and so on up to 1.
        const float gain = g0 + step * static_cast<float>(i + 1);
        const float left = stereo ? clip.samples[position * 2] : clip.samples[position];
        const float right = stereo ? clip.samples[position * 2 + 1] : left;
        out[i * 2] += left * gain;
        out[i * 2 + 1] += right * gain;
        ++position;
    }
    return loop && position >= length ? 0 : position;
}

} // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate)
{
    // Master() returns the first group, so this one must be added before any other.
    groups_.push_back(std::make_unique<MixerGroup>("Master", nullptr));
}

MixerGroup* Mixer::AddGroup(std::string_view name, MixerGroup* parent)
{
    if (name.empty() || FindGroup(name) != nullptr) {
        return nullptr;
    }
    // Groups are held by pointer, so the addresses handed out stay valid when the vector grows.
    groups_.push_back(std::make_unique<MixerGroup>(std::string(name), parent != nullptr ? parent : &Master()));
    return groups_.back().get();
}

MixerGroup* Mixer::FindGroup(std::string_view name)
{
    const auto found = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g->Name() == name; });
    return found != groups_.end() ? found->get() : nullptr;
}

bool Mixer::SetParameter(std::string_view name, float db)
{
    MixerGroup* group = FindGroup(name);
    if (group == nullptr) {
        return false;
    }
    group->SetVolumeDb(db);
    return true;
}

std::optional<float> Mixer::Parameter(std::string_view name)
{
    const MixerGroup* group = FindGroup(name);
    return group != nullptr ? std::optional<float>(group->VolumeDb()) : std::nullopt;
}

AudioSource& Mixer::AddSource(MixerGroup* group)
{
    sources_.push_back(std::make_unique<AudioSource>(group != nullptr ? group : &Master()));
    return *sources_.back();
}

void Mixer::AddInput(Mixer& input)
{
    assert(input.sampleRate_ == sampleRate_ && &input != this);
    inputs_.push_back(&input);
}

std::shared_ptr<const AudioClip> Mixer::Prepare(std::shared_ptr<const AudioClip> clip) const
{
    if (!clip || clip->sampleRate == sampleRate_) {
        return clip;
    }
    return std::make_shared<const AudioClip>(Resampled(*clip, sampleRate_));
}

void Mixer::Render(std::span<float> buffer, std::size_t frames)
{
    assert(buffer.size() >= frames * 2);
    // Where assert is compiled out, a short buffer limits the frames instead of being overrun.
    frames = std::min(frames, buffer.size() / 2);
    std::fill_n(buffer.begin(), frames * 2, 0.0F);
    // 600 frames become blocks of 256, 256 and 88; the gain ramp of the last one spans just its 88
    // frames.
    for (std::size_t done = 0; done < frames; done += kBlockFrames) {
        RenderBlock(buffer.data() + done * 2, std::min(kBlockFrames, frames - done));
    }
}

void Mixer::RenderBlock(float* out, std::size_t frames)
{
    for (auto& group : groups_) {
        group->AdvanceFade(frames, sampleRate_);
    }
    for (auto& source : sources_) {
        MixSource(*source, out, frames);
    }
    for (Mixer* input : inputs_) {
        input->RenderBlock(out, frames);
    }
}

void Mixer::MixSource(AudioSource& source, float* out, std::size_t frames)
{
    const float gain = source.group_->EffectiveGain() * source.volume_;

    if (source.clip_) {
        const float target = source.playing_ ? gain : 0.0F;
        // A clip started from its beginning keeps its own attack; a resumed
        // one ramps in like any other change.
        const bool freshStart = source.playing_ && source.appliedGain_ == 0.0F && source.position_ == 0;
        const float from = freshStart ? target : source.appliedGain_;
        if (source.playing_) {
            source.position_ = MixClip(*source.clip_, source.position_, source.loop_, from, target, out, frames);
            if (!source.loop_ && source.position_ >= source.clip_->Frames()) {
                source.playing_ = false;
                // Position and gain both go back to zero, which makes the next Play a fresh start
                // that keeps its attack.
                source.position_ = 0;
                source.tailPosition_ = 0;
                source.appliedGain_ = 0.0F;
                return;
            }
        } else if (from > 0.0F) {
            // Paused or stopped since the last block: one more block from the tail fades the sound
            // out. The returned position is dropped, so position_ still says where Play resumes,
            // and the zero target stored below keeps this from running twice.
            MixClip(*source.clip_, source.tailPosition_, source.loop_, from, 0.0F, out, frames);
        }
        source.appliedGain_ = target;
    }

    auto& shots = source.oneShots_;
    for (auto& shot : shots) {
        // A new shot starts at full gain to keep its attack; older ones ramp from the gain they
        // share. With the gain going from 1 to 0.5, a shot of volume 0.5 ramps from 0.5 to 0.25.
        const float from = shot.position == 0 ? gain : source.appliedShotGain_;
        shot.position = MixClip(*shot.clip, shot.position, false, from * shot.volume, gain * shot.volume, out, frames);
    }
    std::erase_if(shots, [](const auto& shot) { return shot.position >= shot.clip->Frames(); });
    source.appliedShotGain_ = gain;
}

} // namespace platform
