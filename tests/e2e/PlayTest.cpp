// The real game in its window, played with the mouse: SDL mouse events pushed
// into the window at the places the interface and the map camera put things.

#include "app/game/WindowGame.h"
#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/NetworkView.h"
#include "input/CamController.h"
#include "map/MapController.h"
#include "map/grid/ConnectionNode.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/Destination.h"
#include "map/stations/Warehouse.h"
#include "platform/render/Image.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "ui/gameplay/GameplayUI.h"
#include "view/models/ModelLibrary.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/ScenarioRunner.h"
#include "support/OffscreenWindow.h"
#include "support/SdlEvents.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

namespace drovenne {
namespace {

constexpr float Dt = 1.0F / 60.0F;

// Paris: the warehouse at [0, 10] and a hub at [12, 14]; a House2 at
// [20, 20] joins that hub.
constexpr GridIndex HousePlace{20, 20};
// Beside the hub, in the middle of the opening view, clear of the margins
// where a held station scrolls the map.
constexpr GridIndex OpenPlace{4, 20};

class Play : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
        models = ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
        ASSERT_EQ(testsupport::OpenOffscreenWindow(glm::ivec2{1280, 720}, window, renderer), "");
        game = std::make_unique<WindowGame>(*window, *renderer, models, LevelId::Paris, EnvironmentSettings{}, &record);
        // The hubs come, the bar slides in and the camera zooms in.
        for (int frame = 0; frame < 600 && !(UI().IsInteractable() && Session().Camera().IsInteractable()); ++frame) {
            game->Frame(Dt);
        }
        ASSERT_TRUE(UI().IsInteractable());
        ASSERT_TRUE(Session().Camera().IsInteractable());
    }
    void TearDown() override
    {
        game.reset();
        RuntimeData::Reset();
    }

    GameSession& Session() { return game->Game().Session(); }
    GameplayUI& UI() { return game->UI(); }
    MapController& Map() { return Session().Map(); }
    GameplayData& Record() { return Session().Context().CurrentGameplayData(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            game->Frame(Dt);
        }
    }

    // Where a drawable pixel from the bottom left is in window units.
    static glm::ivec2 WindowPoint(glm::vec2 drawable) { return testsupport::FromBottomLeft(drawable, 720); }
    glm::vec2 Centre(const platform::ui::RectTransform& element)
    {
        return UI().Canvas().PlacementOf(element).CanvasCentre() * UI().Canvas().PixelsPerUnit();
    }
    glm::vec2 OnScreen(glm::vec3 world) { return Session().Camera().Camera().WorldToScreenPoint(world); }

    void Press(glm::vec2 at)
    {
        testsupport::PushMouseButton(SDL_MOUSEBUTTONDOWN, WindowPoint(at));
        Frames(1);
    }
    void Release(glm::vec2 at)
    {
        testsupport::PushMouseButton(SDL_MOUSEBUTTONUP, WindowPoint(at));
        Frames(1);
    }
    void MoveTo(glm::vec2 at)
    {
        testsupport::PushMouseMotion(WindowPoint(at));
        Frames(1);
    }
    void Click(glm::vec2 at)
    {
        Press(at);
        Release(at);
    }
    // The key held down for a number of frames.
    void HoldKey(SDL_Keycode key, int frames)
    {
        testsupport::PushKey(key);
        Frames(frames);
        testsupport::PushKey(key, SDL_KEYUP);
        Frames(1);
    }
    // Opens the build panel; its House2 button.
    ui::BuildButton& OpenHouseButton()
    {
        Click(Centre(UI().BuildPanel().Panel().ArrowButton()));
        Frames(40);
        EXPECT_EQ(UI().DestinationPanelState(), HUDPanelState::Open);
        const auto& kinds = UI().BuildPanel().Kinds();
        const auto house = std::find(kinds.begin(), kinds.end(), DestinationPackageType::House2);
        EXPECT_NE(house, kinds.end());
        return UI().BuildPanel().DestinationButton(static_cast<int>(house - kinds.begin()));
    }
    // Drags like a player: in a straight line, step pixels a frame, to a
    // point chosen before the drag. The mouse holds a station under it.
    void DragTo(glm::vec2& finger, glm::vec2 to, float step)
    {
        while (finger != to) {
            const glm::vec2 towards = to - finger;
            finger += glm::length(towards) > step ? towards * (step / glm::length(towards)) : towards;
            MoveTo(finger);
        }
    }
    void DragTo(glm::vec2& finger, GridIndex place, float step)
    {
        DragTo(finger, OnScreen(NodeGraph::GetPositionFromIndex(place)), step);
    }
    GridIndex StationPlace() { return NodeGraph::GetIndexFromPosition(Map().TargetPos()); }

    // Everything the player does is recorded.
    std::ostringstream record;
    ModelLibrary models;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    std::unique_ptr<WindowGame> game;
};

Station* NetworkStationAt(MapController& map, GridIndex index)
{
    for (ConnectedStations* station : map.NetworkStations()) {
        if (station != map.CurrentStation() && StationIndex(*station) == index) {
            return station;
        }
    }
    return nullptr;
}

// Open the build panel, press the house button, drag the house beside the
// hub, let go and press the confirm button: the house is bought and joined.
TEST_F(Play, AHouseDraggedFromTheBuildPanelBesideAHubIsBoughtAndJoined)
{
    ui::BuildButton& button = OpenHouseButton();
    const int price = button.Price();
    const int coins = Record().CURRENT_COINS();
    ASSERT_TRUE(button.IsEnabled());

    glm::vec2 finger = Centre(button.Button());
    Press(finger);
    ASSERT_NE(Map().CurrentStation(), nullptr) << "the press on the button starts the house";
    DragTo(finger, HousePlace, 40.0F);
    ASSERT_EQ(StationPlace(), HousePlace);
    Release(finger);
    Frames(30);
    ui::StationButtons& buttons = UI().StationButtons();
    ASSERT_TRUE(buttons.IsShowingButtons());
    ASSERT_TRUE(buttons.IsYesActive()) << "beside the hub the placement is valid";
    EXPECT_EQ(Record().CURRENT_COINS(), coins) << "nothing is charged before the confirm";

    std::string error;
    const auto picture = testsupport::ProcessTempDir() / "placing.png";
    EXPECT_TRUE(platform::WritePng(renderer->ReadFrame(), picture, error)) << error;

    Click(Centre(buttons.YesButton()));
    Frames(10);
    EXPECT_EQ(Map().CurrentStation(), nullptr);
    EXPECT_EQ(Record().CURRENT_COINS(), coins - price);
    Station* placed = NetworkStationAt(Map(), HousePlace);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(dynamic_cast<Destination*>(placed), nullptr);
    ASSERT_NE(placed->StationConnectionNode(), nullptr);
    EXPECT_FALSE(placed->StationConnectionNode()->GetConnectionsKeys().empty()) << "the house has a connection";
}

// Each build button, held still for a moment and then dragged at a slow,
// a steady and a quick pace to a place beside the hub chosen before the
// drag: the view holds still, and the station stands where the cursor lets
// it go, valid there. Esc drops it again.
class PlaceFromButton : public Play, public ::testing::WithParamInterface<int> {
protected:
    // The hub, the coin generator, then the level's destinations.
    ui::BuildButton& Button()
    {
        ui::BuildPanel& panel = UI().BuildPanel();
        switch (GetParam()) {
        case 0:
            return panel.HubButton();
        case 1:
            return panel.CoinGeneratorButton();
        default:
            return panel.DestinationButton(GetParam() - 2);
        }
    }
};

TEST_P(PlaceFromButton, AStationDraggedAtAnyPaceStandsWhereTheCursorLetsGo)
{
    Record().SetCURRENT_COINS(100000);
    Frames(1);
    constexpr float tolerance = 0.05F;
    for (const int hold : {1, 30, 120}) {
        for (const float pace : {2.0F, 10.0F, 40.0F}) {
            SCOPED_TRACE(testing::Message() << "held " << hold << " frames, " << pace << " px a frame");
            Click(Centre(UI().BuildPanel().Panel().ArrowButton()));
            Frames(40);
            ASSERT_EQ(UI().DestinationPanelState(), HUDPanelState::Open);
            glm::vec2 finger = Centre(Button().Button());
            const glm::vec3 view = Session().Camera().TargetPos();
            Press(finger);
            ASSERT_NE(Map().CurrentStation(), nullptr);
            Frames(hold);
            EXPECT_LT(glm::distance(Session().Camera().TargetPos(), view), tolerance) << "held still";
            const glm::vec2 spot = OnScreen(NodeGraph::GetPositionFromIndex(OpenPlace));
            DragTo(finger, spot, pace);
            EXPECT_LT(glm::distance(Session().Camera().TargetPos(), view), tolerance) << "dragged";
            Release(finger);
            // Then the view may glide to show the station's buttons.
            EXPECT_LT(glm::distance(OnScreen(Map().TargetPos()), finger), 20.0F) << "under the cursor";
            Frames(20);
            EXPECT_EQ(StationPlace(), OpenPlace);
            EXPECT_TRUE(UI().StationButtons().IsYesActive()) << "valid beside the hub";
            testsupport::PushKey(SDLK_ESCAPE);
            Frames(30);
            ASSERT_EQ(Map().CurrentStation(), nullptr) << "Esc drops the station";
            ASSERT_FALSE(window->CloseRequested()) << "and never quits";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBuildButton, PlaceFromButton, ::testing::Range(0, 6));

// Esc cancels a station still held under the cursor, closes the open
// build panel, and with nothing to cancel does nothing: it never quits.
TEST_F(Play, EscCancelsWhatIsHeldOrOpenAndNeverQuits)
{
    const int coins = Record().CURRENT_COINS();
    testsupport::PushKey(SDLK_ESCAPE);
    Frames(60);
    EXPECT_FALSE(window->CloseRequested()) << "nothing to cancel";
    EXPECT_TRUE(UI().Pause().IsShown()) << "nothing to cancel: the game pauses";
    testsupport::PushKey(SDLK_ESCAPE);
    Frames(60);
    ASSERT_TRUE(UI().IsInteractable()) << "and Esc resumes it";

    glm::vec2 finger = Centre(OpenHouseButton().Button());
    Press(finger);
    DragTo(finger, OpenPlace, 10.0F);
    ASSERT_TRUE(Map().IsDragging());
    testsupport::PushKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_EQ(Map().CurrentStation(), nullptr) << "the held house is dropped";
    EXPECT_FALSE(window->CloseRequested());
    MoveTo(finger + glm::vec2(30.0F, 0.0F));
    Release(finger);
    Frames(30);
    EXPECT_EQ(Map().CurrentStation(), nullptr) << "letting go afterwards places nothing";
    EXPECT_EQ(Record().CURRENT_COINS(), coins);

    OpenHouseButton();
    testsupport::PushKey(SDLK_ESCAPE);
    Frames(40);
    EXPECT_EQ(UI().DestinationPanelState(), HUDPanelState::Close);
    testsupport::PushKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(window->CloseRequested());
}

// The pause panel and the game-over card played with the mouse.
TEST_F(Play, ThePausePanelResumesAndTheGameOverCardLeavesTheGame)
{
    const PanelsOffer& panels = Session().Controller().Actions().Panels();
    Click(Centre(UI().Hud().PauseButton()));
    Frames(60);
    ASSERT_EQ(panels.open, GamePanel::Pause);
    const float pausedAt = Record().GAME_TIME;
    // The settings open over the paused game; Esc closes them and the game
    // stays paused under its panel.
    Click(Centre(UI().Pause().SettingsButton()));
    Frames(40);
    EXPECT_TRUE(game->Game().Runner().Flow()->IsSettingsShown());
    HoldKey(SDLK_ESCAPE, 1);
    Frames(40);
    EXPECT_FALSE(game->Game().Runner().Flow()->IsSettingsShown());
    EXPECT_EQ(panels.open, GamePanel::Pause);
    EXPECT_EQ(Record().GAME_TIME, pausedAt);
    Click(Centre(UI().Pause().ResumeButton()));
    Frames(60);
    EXPECT_FALSE(panels.open.has_value());
    EXPECT_GT(Record().GAME_TIME, pausedAt);
    ASSERT_TRUE(UI().IsInteractable());

    // The network loses its tenth parcel; the camera pulls back, then the
    // game-over button comes and brings the card.
    for (int i = 0; i < 10; ++i) {
        Map().PackageLostEvent.Raise(*Map().NetworkStations().front());
    }
    Frames(170);
    ui::GameoverPanel& card = UI().Gameover();
    ASSERT_TRUE(card.GameoverButton().IsActiveSelf());
    Click(Centre(card.GameoverButton()));
    Frames(170);
    ASSERT_TRUE(card.IsCardInteractable());
    EXPECT_EQ(card.Score().text, std::to_string(Record().PACKAGES_DELIVERED()));
    // The game is left for a new one, once.
    Click(Centre(card.RestartButton()));
    Frames(2);
    EXPECT_FALSE(panels.open.has_value());
    EXPECT_EQ(Session().Controller().Actions().Check(RestartGame{}), Refusal::NotOfferedNow);
}

// Arrows and WASD pan, +/- and the wheel zoom, the right button drags the map.
TEST_F(Play, KeysTheWheelAndTheRightButtonMoveTheView)
{
    CamController& cam = Session().Camera();
    const glm::vec2 middle(640.0F, 360.0F);
    const auto viewShift = [&](const std::function<void()>& act) {
        const glm::vec3 before = cam.TargetPos();
        act();
        Frames(60);
        // Where the old centre is now, from the screen's middle.
        return OnScreen(before) - middle;
    };
    struct Case {
        SDL_Keycode key;
        glm::vec2 direction; // the view moves this way on screen
    };
    for (const Case& test :
        {Case{SDLK_RIGHT, {1, 0}}, Case{SDLK_a, {-1, 0}}, Case{SDLK_UP, {0, 1}}, Case{SDLK_s, {0, -1}}}) {
        const glm::vec2 shift = viewShift([&] { HoldKey(test.key, 20); });
        EXPECT_LT(glm::dot(glm::normalize(shift), test.direction), -0.9F) << SDL_GetKeyName(test.key);
        EXPECT_GT(glm::length(shift), 50.0F) << SDL_GetKeyName(test.key);
    }

    const float closest = cam.TargetCamSize();
    testsupport::PushKey(SDLK_MINUS);
    Frames(1);
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), std::min(closest / CamController::zoomPerNotch, cam.MaxCamSize()));
    testsupport::PushKey(SDLK_EQUALS);
    Frames(1);
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), closest);

    const glm::vec2 cursor = middle + glm::vec2(250.0F, 120.0F);
    MoveTo(cursor);
    testsupport::PushWheel(-2.0F);
    Frames(1);
    const glm::vec3 under = *cam.Camera().ScreenOnXZPlane(cursor);
    Frames(90);
    EXPECT_GT(cam.OrthographicSize(), closest);
    EXPECT_LT(glm::distance(*cam.Camera().ScreenOnXZPlane(cursor), under), 0.05F) << "zooms about the cursor";

    const glm::vec2 shift = viewShift([&] {
        testsupport::PushMouseButton(SDL_MOUSEBUTTONDOWN, WindowPoint(middle), SDL_BUTTON_RIGHT);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            MoveTo(middle + glm::vec2(10.0F * static_cast<float>(i), 0.0F));
        }
        testsupport::PushMouseButton(
            SDL_MOUSEBUTTONUP, WindowPoint(middle + glm::vec2(100.0F, 0.0F)), SDL_BUTTON_RIGHT);
        Frames(1);
    });
    EXPECT_GT(shift.x, 50.0F) << "the map follows the drag";
    EXPECT_EQ(Map().CurrentStation(), nullptr);
}

// F12 saves the frame into the pictures folder, named by date and time,
// with a short note on screen that is not in the picture.
TEST_F(Play, F12SavesAScreenshotIntoThePicturesFolder)
{
    const std::filesystem::path folder = testsupport::ProcessTempDir() / "pictures";
    setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    for (const SDL_Keycode key : {SDLK_F12, SDLK_PRINTSCREEN}) {
        testsupport::PushKey(key);
        Frames(1);
        testsupport::PushKey(key, SDL_KEYUP);
        Frames(1);
    }
    unsetenv("XDG_PICTURES_DIR");
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 2U);
    for (const auto& shot : shots) {
        EXPECT_EQ(shot.filename().string().rfind("Drovenne 20", 0), 0U) << shot;
        EXPECT_EQ(shot.extension(), ".png");
        EXPECT_GT(std::filesystem::file_size(shot), 10000U);
    }
    EXPECT_NE(game->Note().find("Screenshot saved"), std::string::npos);
    Frames(static_cast<int>(WindowGame::NoteTime * 60.0F) + 2);
    EXPECT_TRUE(game->Note().empty());
    std::filesystem::remove_all(folder);
}

// The first drawn frame is the opening itself: the widest view, the
// warehouse alone, the upper bar out of sight; the hubs then pop in and the
// bar slides in while the window draws.
TEST_F(Play, TheWindowShowsTheLevelsOpening)
{
    game.reset();
    game = std::make_unique<WindowGame>(*window, *renderer, models, LevelId::Paris, EnvironmentSettings{});
    game->Frame(Dt);
    const std::size_t hubs = RuntimeData::LevelData().GetLevelConfig(LevelId::Paris).dcLevelData.size();
    ASSERT_GT(hubs, 0U);
    EXPECT_NEAR(Session().Camera().OrthographicSize(), Session().Camera().MaxCamSize(), 0.05F) << "the widest view";
    EXPECT_EQ(Map().NetworkStations().size(), 1U) << "only the warehouse stands";
    EXPECT_EQ(UI().Hud().UpperBar().anchoredPosition.y, ui::HUD::HiddenY);
    Frames(static_cast<int>((static_cast<float>(hubs) + 1.0F) * 0.5F * 60.0F) + 40);
    EXPECT_EQ(Map().NetworkStations().size(), hubs + 1) << "the hubs popped in";
    EXPECT_NE(UI().Hud().UpperBar().anchoredPosition.y, ui::HUD::HiddenY) << "the bar slid in";
    Frames(120);
    EXPECT_FLOAT_EQ(Session().Camera().OrthographicSize(), Session().Camera().MinCamSize()) << "zoomed in";
}

// Fling the house beside the hub, let go and confirm with Enter at once: it
// glides onto its place and stands there, where a click selects it.
TEST_F(Play, AHouseConfirmedTheMomentItIsLetGoStandsOnItsPlace)
{
    glm::vec2 finger = Centre(OpenHouseButton().Button());
    Press(finger);
    const glm::vec3 spot = NodeGraph::GetPositionFromIndex(HousePlace);
    finger = OnScreen(spot);
    MoveTo(finger);
    ASSERT_EQ(StationPlace(), HousePlace);
    Release(finger);
    testsupport::PushKey(SDLK_RETURN);
    Frames(1);
    Station* house = NetworkStationAt(Map(), HousePlace);
    ASSERT_NE(house, nullptr) << "Enter confirms the placement";
    ASSERT_GT(glm::length(house->localPosition - spot), 0.25F) << "the house must still trail the finger";

    Frames(60);
    EXPECT_EQ(house->localPosition, spot);
    Click(OnScreen(spot + glm::vec3(0.0F, 0.3F, 0.0F)));
    EXPECT_EQ(Map().CurrentStation(), house);
}

// Tap the warehouse, then its storage upgrade button: the storage grows and
// the upgrade is paid for.
TEST_F(Play, TappingTheWarehouseOffersItsStorageUpgrade)
{
    Record().SetCURRENT_COINS(100000);
    Warehouse& warehouse = Map().Warehouse();
    const int capacity = warehouse.StorageCapacity();
    const int upgrades = warehouse.StorageUpgrades();
    const int price = RuntimeData::GetUpgradeValue(upgrades, ConnectedStationType::Warehouse);
    Frames(1);

    Click(OnScreen(warehouse.Position() + glm::vec3(0.0F, 0.3F, 0.0F)));
    Frames(30);
    ASSERT_EQ(Map().CurrentStation(), &warehouse);
    ui::StationButtons& buttons = UI().StationButtons();
    ASSERT_TRUE(buttons.IsShowingButtons());

    Click(Centre(buttons.Upgrades().StorageButton().Button()));
    Frames(10);
    EXPECT_GT(warehouse.StorageCapacity(), capacity);
    EXPECT_EQ(warehouse.StorageUpgrades(), upgrades + 1);
    EXPECT_EQ(Record().CURRENT_COINS(), 100000 - price);
}

// Wherever the player has panned the map, selecting a station brings its
// whole row of upgrade buttons into the open: on screen, clear of the upper
// bar and of the time-scale pill.
TEST_F(Play, ASelectedStationsUpgradeButtonsStayInTheOpen)
{
    struct Box {
        glm::vec2 low;
        glm::vec2 high;
    };
    const auto box = [&](const platform::ui::RectTransform& element) {
        const platform::ui::Placement at = UI().Canvas().PlacementOf(element);
        const glm::vec2 half = 0.5F * at.CanvasSize();
        return Box{at.CanvasCentre() - half, at.CanvasCentre() + half};
    };
    const auto overlaps = [](Box a, Box b) {
        return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
    };
    const glm::vec2 canvas = UI().Canvas().Size();
    const glm::vec2 open(640.0F, 300.0F);
    ConnectedStations* hub = nullptr;
    for (ConnectedStations* station : Map().NetworkStations()) {
        if (station->StationType() == ConnectedStationType::DC && hub == nullptr) {
            hub = station;
        }
    }
    ASSERT_NE(hub, nullptr);
    for (ConnectedStations* station : {static_cast<ConnectedStations*>(&Map().Warehouse()), hub}) {
        // Drawable pixels from the bottom left: low right by the time-scale
        // pill, low middle, high middle under the bar, high right.
        for (const glm::vec2 target :
            {glm::vec2(1040, 150), glm::vec2(640, 150), glm::vec2(640, 560), glm::vec2(1040, 560)}) {
            SCOPED_TRACE(std::string(EnumName(station->StationType())) + " brought to " +
                std::to_string(int(target.x)) + "," + std::to_string(int(target.y)));
            // Drag the map from an open spot until the station sits there, as far as the map's edge allows.
            for (int drag = 0; drag < 3; ++drag) {
                const glm::vec2 pan = (target - OnScreen(station->Position())) / 5.0F;
                Press(open);
                for (int step = 1; step <= 6; ++step) {
                    MoveTo(open + pan * (static_cast<float>(step) / 6.0F));
                }
                Release(open + pan);
                Frames(40);
            }
            Click(OnScreen(station->Position() + glm::vec3(0.0F, 0.1F, 0.0F)));
            Frames(60);
            ASSERT_EQ(Map().CurrentStation(), station);
            ui::UpgradeHolder& row = UI().StationButtons().Upgrades();
            ASSERT_TRUE(row.IsShown());
            for (ui::UpgradeHolderButton* button : {&row.ConnectionsButton(), &row.StorageButton()}) {
                const Box own = box(button->Button());
                EXPECT_GE(own.low.x, 0.0F);
                EXPECT_GE(own.low.y, 0.0F);
                EXPECT_LE(own.high.x, canvas.x);
                EXPECT_LE(own.high.y, canvas.y);
                EXPECT_FALSE(overlaps(own, box(UI().TimeScaleButtons().Holder()))) << "under the time-scale pill";
                EXPECT_FALSE(overlaps(own, box(UI().Hud().UpperBar()))) << "under the upper bar";
            }
            testsupport::PushKey(SDLK_ESCAPE); // put the buttons away
            Frames(30);
        }
    }
}

// A script played in the window before the player takes over leaves no
// buttons of its own behind, agrees with the headless game on what is
// selected, and the player's next selection shows its buttons.
TEST_F(Play, AfterAScriptTheWindowShowsOnlyWhatThePlayerSelects)
{
    const std::string script = R"({"cmd":"start","level":"Paris","seed":1}
{"cmd":"place","kind":"Destination","type":"House2","at":[20,20]}
{"cmd":"confirm"}
{"cmd":"select","at":[0,10]}
{"cmd":"confirm"}
{"cmd":"select","at":[12,14]}
{"cmd":"upgrade","type":"Storage"}
{"cmd":"advance","seconds":2}
)";
    std::istringstream played(script);
    game->RunScript(played);
    std::ostringstream dumps;
    ScenarioRunner headless(dumps);
    std::istringstream replayed(script);
    headless.Run(replayed);
    EXPECT_EQ(game->Game().Dump()["current"], headless.Dump()["current"]);
    EXPECT_TRUE(game->Game().Dump()["current"].is_null());

    ui::StationButtons& buttons = UI().StationButtons();
    for (int frame = 0; frame < 600 && !(UI().IsInteractable() && Session().Camera().IsInteractable()); ++frame) {
        game->Frame(Dt);
    }
    Frames(30);
    EXPECT_FALSE(buttons.IsShowingButtons());
    EXPECT_FALSE(buttons.Root().IsActiveSelf()) << "no tick and cross over the map";

    Warehouse& warehouse = Map().Warehouse();
    Click(OnScreen(warehouse.Position() + glm::vec3(0.0F, 0.3F, 0.0F)));
    Frames(30);
    ASSERT_EQ(Map().CurrentStation(), &warehouse);
    EXPECT_TRUE(buttons.IsShowingButtons());
    EXPECT_EQ(buttons.TargetStation(), &warehouse);
    EXPECT_TRUE(buttons.Root().IsActiveSelf());
}

// Drawn frame by frame with its interface, weather and map view, the window
// plays on exactly as the headless game does: drawing moves nothing.
TEST_F(Play, TheWindowsFramesPlayAsTheHeadlessGame)
{
    std::ifstream recorded(std::string(DROVENNE_TEST_ASSET_DIR) + "/../tools/screens/busy-rain.jsonl");
    ASSERT_TRUE(recorded);
    const std::string script((std::istreambuf_iterator<char>(recorded)), std::istreambuf_iterator<char>());
    std::string expected;
    {
        std::ostringstream dumps;
        ScenarioRunner headless(dumps);
        std::istringstream replayed(script + "{\"cmd\":\"advance\",\"seconds\":10}\n");
        headless.Run(replayed);
        expected = headless.Dump().dump();
    }
    std::istringstream played(script);
    game->RunScript(played);
    Frames(600);
    EXPECT_EQ(game->Game().Dump().dump(), expected);
}

// A script whose start is followed by a bad line leaves the new game in the
// window: the view draws its map (the old one is gone; under AddressSanitizer
// any read of it fails the test) and the mouse reaches it.
TEST_F(Play, AScriptThatFailsAfterItsStartLeavesTheNewGameDrawn)
{
    std::istringstream script("{\"cmd\":\"start\",\"level\":\"Tokyo\",\"seed\":3}\n{\"cmd\":\"fly\"}\n");
    EXPECT_THROW(game->RunScript(script), ScenarioError);
    for (int frame = 0; frame < 600 && !(UI().IsInteractable() && Session().Camera().IsInteractable()); ++frame) {
        game->Frame(Dt);
    }
    EXPECT_EQ(Record().CURRENT_LEVEL_ID(), LevelId::Tokyo);
    const glm::vec3 before = Session().Camera().HolderPosition();
    const glm::vec2 finger(640.0F, 360.0F);
    Press(finger);
    MoveTo(finger + glm::vec2(100.0F, 0.0F));
    MoveTo(finger + glm::vec2(200.0F, 0.0F));
    Release(finger + glm::vec2(200.0F, 0.0F));
    Frames(5);
    EXPECT_NE(Session().Camera().HolderPosition(), before) << "the drag panned the new map";
}

// The window steps the game in frames of 1/60 s whatever the drawing rate,
// and after a stall it slows down instead of racing.
TEST_F(Play, TheGameStepsInFixedFramesWhateverTheDrawingRate)
{
    const auto stepsOver = [this](float elapsed, int frames) {
        const double before = Record().GAME_TIME;
        for (int i = 0; i < frames; ++i) {
            game->Frame(elapsed);
        }
        return static_cast<int>(std::lround((Record().GAME_TIME - before) / WindowGame::StepTime));
    };
    EXPECT_EQ(stepsOver(1.0F / 30.0F, 30), 60);
    EXPECT_EQ(stepsOver(1.0F / 120.0F, 60), 30);
    EXPECT_EQ(stepsOver(1.0F, 1), WindowGame::MaxStepsPerFrame);
    EXPECT_EQ(stepsOver(1.0F / 120.0F, 1), 0) << "the stall's time is dropped, not owed";
}

// A session played with the mouse after a script is recorded as the script
// and then the game's actions with the frames between them; drovenne-sim's
// runner replays the record headless to the same game, byte for byte.
TEST_F(Play, ARecordedSessionReplaysHeadlessToTheSameGame)
{
    std::istringstream opening(R"({"cmd":"start","level":"Paris","seed":2}
{"cmd":"place","kind":"Destination","type":"Cafe","at":[-12,-10]}
{"cmd":"confirm"}
)");
    game->RunScript(opening);
    for (int frame = 0; frame < 600 && !(UI().IsInteractable() && Session().Camera().IsInteractable()); ++frame) {
        game->Frame(Dt);
    }
    Frames(60); // the interface settles in, as the player looks at it
    ASSERT_EQ(Record().CURRENT_DESTINATIONS(), 1) << "the script bought a cafe";

    glm::vec2 finger = Centre(OpenHouseButton().Button());
    Press(finger);
    DragTo(finger, OpenPlace, 40.0F);
    Release(finger);
    Frames(30);
    const GridIndex placed = StationPlace();
    Click(Centre(UI().StationButtons().YesButton()));
    Frames(60);
    ASSERT_NE(NetworkStationAt(Map(), placed), nullptr) << "the house was bought";

    Warehouse& warehouse = Map().Warehouse();
    const int upgrades = warehouse.StorageUpgrades();
    Click(OnScreen(warehouse.Position() + glm::vec3(0.0F, 0.3F, 0.0F)));
    Frames(30);
    Click(Centre(UI().StationButtons().Upgrades().StorageButton().Button()));
    Frames(30);
    ASSERT_EQ(warehouse.StorageUpgrades(), upgrades + 1) << "the upgrade was bought";

    ui::GameplayTimeScaleUI& speed = UI().TimeScaleButtons();
    Click(Centre(speed.ButtonFor(GameplayTimeScaleState::FastForward)));
    Frames(240);
    Click(Centre(speed.ButtonFor(GameplayTimeScaleState::Play)));
    Frames(120);
    ASSERT_GT(Record().PACKAGES_DELIVERED(), 0) << "the network carried parcels";

    const std::string played = game->Game().Dump().dump();
    game.reset(); // the record ends with the frames after the last action
    const std::string script = record.str();
    EXPECT_NE(script.find(R"("action":"DragStep")"), std::string::npos) << script;
    EXPECT_NE(script.find(R"("action":"Upgrade")"), std::string::npos) << script;
    EXPECT_NE(script.find(R"("action":"SetTimeScale")"), std::string::npos) << script;

    std::ostringstream dumps;
    ScenarioRunner headless(dumps);
    std::istringstream replayed(script);
    headless.Run(replayed);
    EXPECT_EQ(headless.Dump().dump(), played);
}

} // namespace
} // namespace drovenne
