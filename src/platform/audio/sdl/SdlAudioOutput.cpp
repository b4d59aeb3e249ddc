#include "platform/audio/sdl/SdlAudioOutput.h"

#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace platform {

namespace {

// Queued ahead of the device: enough to ride out a slow frame, short enough
// that a fade or an effect is heard within a frame or so.
constexpr double kLeadSeconds = 0.05;

} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: SDL audio did not start (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(Mixer::kBlockFrames * 4);
    // SDL converts to whatever the card takes; the mixer keeps its own rate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        Log::Warning(std::string("No sound: no audio device opened (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, sampleRate));
}

SdlAudioOutput::SdlAudioOutput(std::uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) { }

SdlAudioOutput::~SdlAudioOutput()
{
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Update(Mixer& mixer, double /*elapsedSeconds*/)
{
    const std::size_t frameBytes = 2 * sizeof(float);
    const std::size_t queued = SDL_GetQueuedAudioSize(device_) / frameBytes;
    const auto lead = static_cast<std::size_t>(kLeadSeconds * sampleRate_);
    if (queued >= lead) {
        return;
    }
    const std::size_t frames = lead - queued;
    scratch_.resize(frames * 2);
    mixer.Render(scratch_, frames);
    SDL_QueueAudio(device_, scratch_.data(), static_cast<Uint32>(frames * frameBytes));
}

std::unique_ptr<AudioOutput> OpenAudioOutput(int sampleRate)
{
    if (auto device = SdlAudioOutput::Open(sampleRate)) {
        return device;
    }
    return std::make_unique<NullAudioOutput>();
}

} // namespace platform
