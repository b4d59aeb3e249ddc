#include "game/GameSession.h"

#include "data/GameDataLoader.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/Glidely.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"

namespace drovenne {

void LoadGameRecords(const std::filesystem::path& assetDir)
{
    GameData data = LoadGameData(assetDir);
    RuntimeData::Init(std::move(data.gameParameters), std::move(data.mapData), std::move(data.levelData),
        std::move(data.objectivesData));
    pebblekit::Lingly::Init();
}

GameSession::GameSession()
    : map(radio, haptics, platform::Random::Global()),
      controller(std::make_unique<GameplayController>(GameplayCollaborators{
          map, ui, cam, input, environment, audio, radio, haptics, analytics, social, achievements, progress, {}}))
{
    pebblekit::Glidely::Init();
    controller->Init();
    frameSubscriptions.Add(platform::FrameLoop::Main().Update, [this](float dt) { controller->Update(dt); });
}

void GameSession::Frame(float dt) { platform::FrameLoop::Main().Frame(dt); }

} // namespace drovenne
