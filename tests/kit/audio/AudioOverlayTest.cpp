/*
 * Checks that an overlay brings its child sources to the master's playback position when it is
 * updated.
 */
#include "kit/audio/AudioOverlay.h"

#include "platform/audio/AudioSource.h"

#include "Listening.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioOverlay, ChildrenStartedLateOrPutOffJoinTheMasterInStepEachFrame)
{
    platform::Mixer mixer;
    platform::AudioSource& master = mixer.AddSource();
    platform::AudioSource& late = mixer.AddSource();
    platform::AudioSource& nudged = mixer.AddSource();
    for (platform::AudioSource* source : {&master, &late, &nudged}) {
        // At 1.3 s the clip is shorter than the 1.5 s listened to, so the sources also pass their
        // loop point.
        source->SetClip(audiotest::Constant(0.1F, 1.3));
        source->SetLoop(true);
    }
    pebblekit::AudioOverlay overlay(master, {&late, &nudged});
    master.Play();
    nudged.Play();
    audiotest::Listen(mixer, 0.5, [&](float) { overlay.Update(); });
    late.Play();
    nudged.SetPosition(nudged.Position() + 4000);
    audiotest::Listen(mixer, 1.0, [&](float) { overlay.Update(); });
    // Listen updates before it renders, so this call lets the positions be compared straight after
    // an update.
    overlay.Update();
    EXPECT_EQ(late.Position(), master.Position());
    EXPECT_EQ(nudged.Position(), master.Position());
}

} // namespace
