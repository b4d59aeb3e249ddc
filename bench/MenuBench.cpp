// The menus' share of a game frame: the menus keep their canvas while a game
// runs over it, and what they do each frame then is pure cost. The reference
// is the whole frame of the same game, menus included.

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "platform/core/Paths.h"
#include "ui/menu/MenuUI.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace drovenne {
namespace {

constexpr float kFrameSeconds = 1.0F / 60.0F;

// A first-level game a minute in, started from the menus of a first start
// on a 1280 x 720 screen.
std::unique_ptr<ScenarioRunner> GameOverTheMenus(std::ostream& out)
{
    LoadGameRecords(platform::AssetDir());
    SessionSetup setup;
    setup.hasScreen = true;
    auto runner = std::make_unique<ScenarioRunner>(out, setup);
    int line = 0;
    for (const char* command : {R"({"cmd":"boot"})", R"({"cmd":"advance","seconds":5})",
             R"({"cmd":"menu","button":"Accept"})", R"({"cmd":"menu","button":"CloseTutorial"})",
             R"({"cmd":"advance","seconds":2})", R"({"cmd":"menu","button":"Play"})",
             R"({"cmd":"advance","seconds":1})", R"({"cmd":"card","index":0})", R"({"cmd":"advance","seconds":1})",
             R"({"cmd":"menu","button":"Start"})", R"({"cmd":"advance","seconds":60})"}) {
        runner->ExecuteLine(command, ++line);
    }
    if (runner->Menus() == nullptr || runner->Dump()["screen"] != "game") {
        return nullptr;
    }
    return runner;
}

void BM_MenusInAGameFrame(benchmark::State& state)
{
    std::ostringstream out;
    auto runner = GameOverTheMenus(out);
    if (!runner) {
        state.SkipWithError("the game did not start from the menus");
        return;
    }
    MenuUI& menus = *runner->Menus();
    for (auto _ : state) {
        menus.Update(kFrameSeconds);
    }
    runner.reset();
    RuntimeData::Reset();
}

void BM_MenusInAGameFrame_Reference(benchmark::State& state)
{
    std::ostringstream out;
    auto runner = GameOverTheMenus(out);
    if (!runner) {
        state.SkipWithError("the game did not start from the menus");
        return;
    }
    int line = 0;
    for (auto _ : state) {
        runner->ExecuteLine(R"({"cmd":"advance","frames":1})", ++line);
    }
    runner.reset();
    RuntimeData::Reset();
}

BENCHMARK(BM_MenusInAGameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenusInAGameFrame_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace drovenne
