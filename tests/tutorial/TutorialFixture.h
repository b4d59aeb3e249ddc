#pragma once

#include "game/KeptRecords.h"
#include "game/ScenarioFixture.h"
#include "platform/store/DeviceStore.h"
#include "tutorial/ITutorialController.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace drovenne::testing {

// A tutorial game of the first level played through script commands, a
// frame at a time, so that every frame can be checked.
class TutorialTest : public ScenarioTest {
public:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        refusals.str("");
        runner->SetRefusalStream(refusals);
    }
    void TearDown() override
    {
        ScenarioTest::TearDown();
        records.reset();
        store.reset();
    }
    // A new start of the game over the player's records kept in the folder.
    void StartProcessWithRecordsIn(const std::filesystem::path& folder)
    {
        runner.reset();
        records.reset();
        store.reset();
        store = std::make_unique<platform::DeviceStore>(folder / "device.sqlite");
        records = std::make_unique<KeptRecords>(*store, std::nullopt);
        SessionSetup setup;
        setup.records = &records->Progress();
        runner = std::make_unique<ScenarioRunner>(out, setup);
        runner->SetRefusalStream(refusals);
    }
    using ScenarioTest::Dump;
    using ScenarioTest::Line;
    using ScenarioTest::runner;

    void StartTutorial() { Line(R"({"cmd":"start","level":"DrovenneHQ","seed":1,"tutorial":true})"); }

    const ITutorialController& Tutorial() const { return *runner->Session().Controller().TutorialController(); }
    TutorialControllerState State() const { return Tutorial().State(); }
    bool IsPaused() const { return runner->Session().Context().CurrentGameplayData().GAME_TIME_SCALE == 0.0F; }
    nlohmann::ordered_json TutorialDump() const { return Dump()["tutorial"]; }

    // Frames until the condition holds; false when it never did within the
    // seconds. After every frame, onFrame looks at the game.
    bool AdvanceUntil(const std::function<bool()>& condition, float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0F);
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) {
                return true;
            }
            Line(R"({"cmd":"advance","frames":1})");
            if (onFrame) {
                onFrame();
            }
        }
        return condition();
    }
    bool AdvanceUntilState(TutorialControllerState state, float seconds)
    {
        return AdvanceUntil([this, state] { return State() == state; }, seconds);
    }
    // Until the popup's background panel takes a tap, then the tap.
    void TapBackgroundWhenItTakes()
    {
        ASSERT_TRUE(AdvanceUntil([this] { return Tutorial().IsBgPanelTappable(); }, 5.0F));
        Line(R"({"cmd":"tutorial","press":"background"})");
    }
    // The first three lessons: warehouse, hub and the first destination's
    // prompt, dismissed as soon as they let themselves be.
    void PlayToFirstDestination()
    {
        StartTutorial();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::Warehouse, 5.0F));
        TapBackgroundWhenItTakes();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::Hub, 5.0F));
        TapBackgroundWhenItTakes();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::YellowDestination, 3.0F));
    }
    // On to the second destination's lesson, its factory not placed yet.
    void PlayToBlueWaiting()
    {
        PlayToFirstDestination();
        PlaceHouse();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::BuildingGeneration, 60.0F));
        TapBackgroundWhenItTakes();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::BlueWaitingDestination, 2.0F));
    }
    // From the second destination's lesson to the end, each step as soon as
    // the lesson asks for it.
    void PlayRemainingLessons()
    {
        Line(R"({"cmd":"place","kind":"Destination","type":"Factory","at":[8,22]})");
        Line(R"({"cmd":"confirm"})");
        ASSERT_TRUE(AdvanceUntil([this] { return Tutorial().IsButtonPressable(); }, 60.0F));
        Line(R"({"cmd":"tutorial","press":"button"})");
        Line(R"({"cmd":"confirm"})");
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::CostMultiplier, 20.0F));
        TapBackgroundWhenItTakes();
        ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::PackageLost, 600.0F));
        TapBackgroundWhenItTakes();
    }
    // A house where the hand shows it, confirmed.
    void PlaceHouse()
    {
        Line(R"({"cmd":"place","kind":"Destination","type":"House1","at":[0,28]})");
        Line(R"({"cmd":"confirm"})");
    }
    // Every parcel kind stored at the station standing on the index.
    std::vector<std::string> ParcelsAt(int x, int y) const
    {
        std::vector<std::string> kinds;
        const nlohmann::ordered_json dump = Dump();
        for (const auto& station : dump["stations"]) {
            if (station["at"][0] == x && station["at"][1] == y) {
                for (const auto& parcel : station["packages"]) {
                    kinds.push_back(parcel["kind"]);
                }
            }
        }
        return kinds;
    }

    std::ostringstream refusals;
    std::function<void()> onFrame;
    std::unique_ptr<platform::DeviceStore> store;
    std::unique_ptr<KeptRecords> records;
};

} // namespace drovenne::testing
