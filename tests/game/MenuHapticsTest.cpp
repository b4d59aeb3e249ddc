/*
 * Sends menu commands through a ScenarioRunner whose haptics service is replaced by a recorder,
 * and compares the pulses each command causes. The commands form one continuous walk from boot to
 * the level cards, so each expectation depends on the screen the earlier ones left open.
 */
#include "ScenarioFixture.h"

#include "game/KeptRecords.h"
#include "kit/haptics/IHaptics.h"
#include "platform/store/DeviceStore.h"

namespace drovenne::testing {
namespace {

using pebblekit::HapticTypes;

class RecordingHaptics : public pebblekit::IHaptics {
public:
    void PlayHaptic(HapticTypes type) override { played.push_back(type); }
    std::vector<HapticTypes> played;
};

TEST(MenuHaptics, PressesPulseAsTheyAreApplied)
{
    LoadGameRecords(platform::AssetDir());
    platform::DeviceStore store{platform::DeviceStore::InMemory};
    KeptRecords records(store, std::nullopt);
    RecordingHaptics haptics;
    SessionSetup setup;
    setup.records = &records.Progress();
    setup.services = records.Services();
    // Has to follow the assignment of the services above, which would otherwise overwrite the
    // recorder.
    setup.services.haptics = &haptics;
    std::ostringstream out;
    std::ostringstream refusals;
    ScenarioRunner runner(out, setup);
    runner.SetRefusalStream(refusals);
    const auto pulsesOf = [&](const std::string& command) {
        // Clearing first means the returned list holds this command's pulses alone; calls that
        // ignore the result just move the walk along.
        haptics.played.clear();
        runner.ExecuteLine(command, 0);
        return haptics.played;
    };
    pulsesOf(R"({"cmd":"boot"})");
    pulsesOf(R"({"cmd":"advance","seconds":5})");
    EXPECT_EQ(pulsesOf(R"({"cmd":"menu","button":"Accept"})"), std::vector{HapticTypes::LightImpact});
    EXPECT_TRUE(pulsesOf(R"({"cmd":"menu","button":"CloseTutorial"})").empty());
    // A settings switch turned on pulses lightly, turned off not at all.
    pulsesOf(R"({"cmd":"menu","button":"Settings"})");
    EXPECT_TRUE(pulsesOf(R"({"cmd":"settings","vibration":false})").empty());
    EXPECT_EQ(pulsesOf(R"({"cmd":"settings","vibration":true})"), std::vector{HapticTypes::LightImpact});
    pulsesOf(R"({"cmd":"menu","button":"CloseSettings"})");
    pulsesOf(R"({"cmd":"advance","seconds":1})");
    pulsesOf(R"({"cmd":"menu","button":"Play"})");
    pulsesOf(R"({"cmd":"advance","seconds":1.5})");
    // Paris is locked: it scrolls into the middle, then refuses.
    EXPECT_EQ(pulsesOf(R"({"cmd":"card","index":1})"), std::vector{HapticTypes::Selection});
    EXPECT_EQ(pulsesOf(R"({"cmd":"card","index":1})"), std::vector{HapticTypes::Warning});
    // Clears the shared runtime data that LoadGameRecords filled, so the next test starts from
    // nothing.
    RuntimeData::Reset();
}

} // namespace
} // namespace drovenne::testing
