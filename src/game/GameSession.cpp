#include "game/GameSession.h"

#include "data/GameDataLoader.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "tutorial/TutorialController.h"

namespace drovenne {

void LoadGameRecords(const std::filesystem::path& assetDir)
{
    GameData data = LoadGameData(assetDir);
    RuntimeData::Init(std::move(data.gameParameters), std::move(data.mapData), std::move(data.levelData),
        std::move(data.objectivesData));
    pebblekit::Lingly::Init();
}

GameSession::GameSession(const SessionSetup& setup)
    : context(setup.seed),
      radio(setup.sound.radio != nullptr ? *setup.sound.radio : nullRadio),
      haptics(setup.services.haptics != nullptr ? *setup.services.haptics : nullHaptics),
      audio(setup.sound.gameplayAudio != nullptr ? *setup.sound.gameplayAudio : nullAudio),
      progress(setup.environment, setup.gamesInProgress),
      records(setup.records)
{
    context.SetIsDrawn(setup.hasScreen);
    if (records != nullptr) {
        keptProgress.emplace(*records, setup.environment);
        // The stars earned so far, which each game's context counts on from.
        context.AddToStarsEarned(records->StarsEarned());
    }
    // The camera's view measures depend on its screen, so it is sized before
    // the controller initialises it.
    cam.Camera().screenSize = glm::vec2(setup.screenSize);
    input.SetMainCam(&cam.Camera());
    if (setup.hasScreen) {
        auto screen = std::make_unique<GameplayUI>(context, radio);
        screenUI = screen.get();
        screenUI->SetScreenSize(setup.screenSize);
        screenUI->SetMapCamera(
            [this](glm::vec3 world) { return cam.Camera().WorldToScreenPoint(world) / cam.Camera().screenSize; },
            [this] { return cam.Camera().ortho.size; });
        input.SetUIHitTest([this](glm::vec2 point) { return screenUI->IsPointerOverUI(point); });
        ui = std::move(screen);
        environment = std::make_unique<Environment>(context, weatherRandom);
    } else {
        ui = std::make_unique<NullGameplayUI>();
    }
    IEnvironment& weather = environment ? static_cast<IEnvironment&>(*environment) : nullEnvironment;
    controller = std::make_unique<GameplayController>(GameplayCollaborators{context, map, *ui, cam, input, weather,
        audio, radio, haptics, setup.services.analytics != nullptr ? *setup.services.analytics : noAnalytics,
        setup.services.social != nullptr ? *setup.services.social : noSocial,
        setup.review != nullptr ? *setup.review : noReview,
        setup.services.achievements != nullptr ? *setup.services.achievements : noAchievements, Progress(),
        [this] { return MakeTutorial(); }});
    controller->Init();
    // The menu's music comes in as the game ends or the player heads home.
    subscriptions.Add(controller->GameoverEvent, [this] { radio.PlayAmbient(pebblekit::AmbientTypes::MenuAmbient); });
    subscriptions.Add(
        controller->MainMenuClickEvent, [this] { radio.PlayAmbient(pebblekit::AmbientTypes::MenuAmbient); });
    platform::FrameLoop& loop = context.Loop();
    subscriptions.Add(loop.Update, [this](float dt) {
        controller->Update(dt);
        cam.Update();
    });
}

GameSession::~GameSession() = default;

std::unique_ptr<ITutorialController> GameSession::MakeTutorial()
{
    auto tutorial =
        std::make_unique<TutorialController>(TutorialCollaborators{context, map, *ui, cam, radio, *controller});
    if (screenUI != nullptr) {
        tutorialCanvas = std::make_unique<TutorialCanvas>(context, *tutorial, controller->Actions(), *screenUI);
    }
    return tutorial;
}

void GameSession::SetScreenSize(glm::ivec2 drawablePixels)
{
    cam.SetScreenSize(glm::vec2(drawablePixels));
    if (screenUI != nullptr) {
        screenUI->SetScreenSize(drawablePixels);
    }
}

void GameSession::Frame(float dt)
{
    TakeTouches();
    context.Loop().Frame(dt);
    FrameDoneEvent.Raise();
}

void GameSession::TakeTouches()
{
    const bool isScripted = !scriptedTouches.IsFinished() || deviceTouches == nullptr;
    const platform::TouchFrame frame = isScripted ? scriptedTouches.TakeFrame() : deviceTouches->TakeFrame();
    // Only a touch casts rays into the map.
    if (!frame.touches.empty()) {
        colliders.Sync();
    }
    // The map sees the touch first, so a press on a build button finds the
    // pointer where it is now when the station appears under it.
    input.ProcessTouches(frame);
    if (screenUI != nullptr) {
        PassToInterface(frame);
    }
}

void GameSession::PassToInterface(const platform::TouchFrame& frame)
{
    // The interface follows one finger: the first one down.
    for (const platform::Touch& touch : frame.touches) {
        if (interfaceFinger && touch.fingerId != *interfaceFinger) {
            continue;
        }
        switch (touch.phase) {
        case platform::TouchPhase::Began:
            if (!interfaceFinger) {
                interfaceFinger = touch.fingerId;
                screenUI->PointerDown(touch.position);
            }
            break;
        case platform::TouchPhase::Moved:
        case platform::TouchPhase::Stationary:
            screenUI->PointerMove(touch.position);
            break;
        case platform::TouchPhase::Ended:
            interfaceFinger.reset();
            screenUI->PointerUp(touch.position);
            break;
        case platform::TouchPhase::Cancelled:
            // Let go far off screen, so the pressed button is not clicked.
            interfaceFinger.reset();
            screenUI->PointerUp(glm::vec2(-1.0e6F));
            break;
        }
    }
    // A mouse hovering with no button down.
    if (!interfaceFinger && frame.pointerPosition != hoverPosition) {
        screenUI->PointerMove(frame.pointerPosition);
    }
    hoverPosition = frame.pointerPosition;
}

} // namespace drovenne
