/*
 * Feeds effects and layered music into one mixer; each frame both advance before the output draws
 * from it, so fades are heard at once.
 */
#include "game/GameSound.h"

namespace drovenne {

GameSound::GameSound(
    SoundTable table, const pebblekit::ISoundSettings& settings, std::unique_ptr<platform::AudioOutput> output)
    : music_(settings, table.music, mixer_.SampleRate()),
      radio_(mixer_, settings, std::move(table.radio)),
      output_(std::move(output))
{
    mixer_.AddInput(music_.Mixer());
}

void GameSound::Update(float dt)
{
    radio_.Update(dt);
    music_.Update(dt);
    output_->Update(mixer_, dt);
}

} // namespace drovenne
