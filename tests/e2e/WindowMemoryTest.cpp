// A long run of the window keeps its memory: a late game drawn frame after
// frame, as the game's own loop draws and presents it, grows nothing.

#include "app/game/WindowGame.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "map/MapController.h"
#include "platform/core/ResidentMemory.h"
#include "support/OffscreenWindow.h"
#include "view/models/ModelLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define DROVENNE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DROVENNE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef DROVENNE_ADDRESS_SANITIZER
#define DROVENNE_ADDRESS_SANITIZER 0
#endif

namespace drovenne {
namespace {

constexpr float Dt = 1.0F / 60.0F;

TEST(WindowMemory, AThousandFramesOfALateGameStayFlat)
{
#if DROVENNE_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so resident memory says nothing here";
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
    const ModelLibrary models = ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
    // Small, so the thousand frames draw quickly; what a driver queues
    // grows with every frame all the same.
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    ASSERT_EQ(testsupport::OpenOffscreenWindow({320, 180}, window, renderer), "");
    {
        WindowGame game(*window, *renderer, models, LevelId::DrovenneHQ, EnvironmentSettings{});
        std::ifstream script(std::string(DROVENNE_TEST_ASSET_DIR) + "/../tools/screens/late-game.jsonl");
        ASSERT_TRUE(script);
        game.RunScript(script);
        ASSERT_GE(game.Game().Map().NetworkStations().size(), 10U);
        const auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                game.Frame(Dt);
                window->Present();
            }
        };
        // Caches of text and meshes fill in the first frames.
        frames(100);
        const long before = platform::ResidentKilobytes();
        frames(1000);
        const long grown = platform::ResidentKilobytes() - before;
        // Queued frames cost about 180 MB here; allocator and driver noise
        // on a busy machine reaches a dozen MB, so the bound sits between.
        EXPECT_LT(grown, 32 * 1024) << "resident memory grew by " << grown << " kB over 1000 frames";
    }
    RuntimeData::Reset();
}

} // namespace
} // namespace drovenne
