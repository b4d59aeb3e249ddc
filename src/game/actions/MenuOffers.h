#pragma once

#include "data/Enums.h"
#include "game/actions/MenuAction.h"
#include "game/actions/Refusal.h"
#include "platform/core/Event.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace drovenne {

// One card of the level-select carousel as the game offers it; the card
// after the last level is the coming-soon card.
struct LevelCardOffer {
    int index = 0;
    bool isComingSoon = false;
    LevelId level = LevelId::DrovenneHQ;
    bool isUnlocked = false;
    int starsToUnlock = 0;
    int highScore = 0;
    // The objectives the player has ever met on the level.
    std::array<bool, 3> objectivesMet{};
};

// A web page or shipped file the menus asked to open, and what came of it:
// opened by the system's opener, or the place to show when there is none.
struct OpenedPage {
    std::string location;
    bool isOpened = false;
};

// One row of a level's leaderboard on the games service.
struct LeaderboardRow {
    int rank = 0;
    // The player's machine, as the service names it.
    std::string player;
    long long score = 0;
    std::string date; // UTC, ISO 8601
    bool isLocalPlayer = false;
};

// One achievement as the games service has it for the player.
struct AchievementRow {
    std::string key;
    // The threshold its description names.
    long long threshold = 0;
    double percentage = 0.0;
    bool isCompleted = false;
    std::string unlockedDate; // UTC, ISO 8601; empty while locked
};

// What the games service's screens show: one level's leaderboard (page is
// the level's board) or one page of the achievements. The service answers a
// frame or more after the screen asked.
struct ServiceScreenOffer {
    bool isLoading = false;
    bool isFailed = false;
    // The sign-in the screen asked for failed; the records stay on the device.
    bool isSignedOut = false;
    int page = 0;
    int pageCount = 1;
    // The leaderboard's key, which is also the text key of its level's name.
    std::string boardKey;
    std::vector<LeaderboardRow> scores;
    std::vector<AchievementRow> achievements;
};

// Where the start-up splash and the scene cover are, for drawing them.
struct SceneTransition {
    // Seconds since start-up.
    float time = 0.0F;
    // Seconds since the splash began; none once it has gone.
    std::optional<float> splashTime;
    // How far the splash has slid away, 0..1.
    float splashHide = 1.0F;
    // How closed the cover is: 0 open, 1 closed.
    float coverClosedness = 0.0F;
};

// The menus and the scene flow as the interface sees them: which screen and
// panel show, what each card and button offers, and the one road for menu
// actions, checked and applied in the game.
class IMenuActions {
public:
    virtual ~IMenuActions() = default;

    // After an action was applied.
    platform::Event<const MenuAction&> AppliedEvent;

    virtual Refusal Check(const MenuAction& action) const = 0;
    virtual Refusal Submit(const MenuAction& action) = 0;

    virtual Screen CurrentScreen() const = 0;
    virtual SceneTransition Transition() const = 0;
    // A game resumed at start-up: the main menu shows without its first
    // animation.
    virtual bool IsMainMenuAnimationSkipped() const = 0;
    virtual MenuPanel OpenPanel() const = 0;
    // Whether the button's feature is in the game; buttons of features still
    // to come are shown, but not enabled.
    virtual bool IsButtonEnabled(MenuButton button) const = 0;
    virtual int CardCount() const = 0;
    virtual int CurrentCard() const = 0;
    virtual LevelCardOffer Card(int index) const = 0;
    virtual int StarsEarned() const = 0;
    virtual int UnlockedLevels() const = 0;
    virtual bool NightView() const = 0;
    virtual bool Rain() const = 0;
    // The level select's tutorial switch: shown beside the first level's
    // card, and whether it is on.
    virtual bool IsTutorialToggleShown() const = 0;
    virtual bool IsTutorialToggleOn() const = 0;
    // The quit hint after a first back press on the main menu.
    virtual bool IsQuitHintShown() const = 0;
    // The last page the consent panel's links asked for; none before.
    virtual const std::optional<OpenedPage>& LastOpenedPage() const = 0;
    // The games service's screen open now, or the last one.
    virtual ServiceScreenOffer ServiceScreen() const = 0;
    // The guidebook's page, from 0.
    virtual int GuidebookPage() const = 0;
    // The settings panel over the menus and a game, its switches and the
    // language list.
    virtual bool IsSettingsShown() const = 0;
    virtual bool IsShowingLanguages() const = 0;
    virtual bool IsSwitchOn(SettingsSwitch which) const = 0;
    virtual pebblekit::LanguageType Language() const = 0;
    // Signed in to the games service, for the sign-in button's label.
    virtual bool IsSignedIn() const = 0;
};

} // namespace drovenne
