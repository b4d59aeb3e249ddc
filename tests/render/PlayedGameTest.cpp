#include "app/game/PlayedGame.h"

#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "map/MapController.h"
#include "map/features/Landmark.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace drovenne {
namespace {

// The window's environment choice starts each game it plays, a script's
// games too: the map is built for it and the weather runs from the start.
TEST(PlayedGame, TheChosenEnvironmentStartsEveryGameItPlays)
{
    LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
    auto game = std::make_unique<PlayedGame>(LevelId::Paris, EnvironmentSettings{true, true});
    std::istringstream script("{\"cmd\":\"start\",\"level\":\"London\",\"seed\":2}\n");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(game->Session().Context().CurrentGameplayData().CURRENT_ENV_TYPES,
            (std::vector{EnvironmentTypes::Night, EnvironmentTypes::Rain}))
            << round;
        ASSERT_FALSE(game->Map().Landmarks().empty()) << round;
        for (const Landmark* landmark : game->Map().Landmarks()) {
            EXPECT_TRUE(landmark->IsNightEffectsShown()) << round;
        }
        const Environment& weather = game->CurrentEnvironment();
        EXPECT_TRUE(weather.RainParticles().IsPlaying()) << round;
        EXPECT_GT(weather.NightAmount(), 0.5F) << round;
        EXPECT_TRUE(weather.IsThunderRunning()) << round;
        game->RunScript(script);
    }
    game.reset();
    RuntimeData::Reset();
}

} // namespace
} // namespace drovenne
