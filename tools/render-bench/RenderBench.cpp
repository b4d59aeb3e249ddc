// drovenne-render-bench: renders a recorded game offscreen and reports frame
// times, the CPU time to build a frame, draw calls and resident memory as JSON.
//
//   SDL_VIDEODRIVER=offscreen drovenne-render-bench SCRIPT [--env day|rain|night|night,rain] [--frames N]

#include "app/game/GameScene.h"
#include "app/game/PlayedGame.h"
#include "data/DataError.h"
#include "game/GameSession.h"
#include "platform/core/Paths.h"
#include "platform/core/ResidentMemory.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "view/models/ModelLibrary.h"

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

int Run(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: drovenne-render-bench SCRIPT [--env day|rain|night|night,rain] [--frames N]\n", stderr);
        return 2;
    }
    const std::string scriptPath = argv[1];
    drovenne::EnvironmentSettings environment{true, false};
    int frames = 600;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--env") {
            environment = {value != "day" && value != "rain", value == "rain" || value == "night,rain"};
        } else if (option == "--frames") {
            frames = std::max(10, std::stoi(value));
        }
    }

    drovenne::LoadGameRecords(platform::AssetDir());
    const auto models = drovenne::ModelLibrary::Load(platform::AssetDir());
    platform::WindowOptions options;
    options.size = {1280, 720};
    options.vsync = false;
    platform::WindowFailure failure;
    const auto window = platform::GameWindow::Open(options, failure);
    if (!window) {
        std::fprintf(stderr, "drovenne-render-bench: %s\n", failure.message.c_str());
        return 1;
    }
    platform::GlRenderer renderer(*window);
    drovenne::PlayedGame game(drovenne::LevelId::DrovenneHQ, environment);
    std::ifstream script(scriptPath);
    if (!script) {
        std::fprintf(stderr, "drovenne-render-bench: cannot read %s\n", scriptPath.c_str());
        return 1;
    }
    game.RunScript(script);
    drovenne::GameScene scene(game.Session().Context(), renderer, models, game.Map());

    std::vector<double> frameTimes;
    std::vector<double> buildTimes;
    platform::FrameStats stats;
    long residentAfterWarmUp = 0;
    const int warmUp = 60;
    for (int frame = 0; frame < warmUp + frames; ++frame) {
        game.Session().Frame(1.0f / 60.0f);
        const auto start = Clock::now();
        const platform::SceneSettings settings = scene.Settings(game.CurrentEnvironment());
        renderer.BeginFrame(settings);
        scene.Draw(settings, game.CurrentEnvironment(), drovenne::StatusLine(game.Session().Context()));
        const auto built = Clock::now();
        stats = renderer.EndFrame();
        glFinish();
        const auto done = Clock::now();
        window->Present();
        if (frame == warmUp) {
            residentAfterWarmUp = platform::ResidentKilobytes();
        }
        if (frame >= warmUp) {
            frameTimes.push_back(Milliseconds(done - start));
            buildTimes.push_back(Milliseconds(built - start));
        }
    }
    const nlohmann::ordered_json report{{"frames", frames}, {"width", renderer.DrawableSize().x},
        {"height", renderer.DrawableSize().y}, {"medianFrameMs", Percentile(frameTimes, 0.5)},
        {"p99FrameMs", Percentile(frameTimes, 0.99)}, {"medianBuildMs", Percentile(buildTimes, 0.5)},
        {"p99BuildMs", Percentile(buildTimes, 0.99)}, {"drawCalls", stats.drawCalls}, {"meshDraws", stats.meshDraws},
        {"meshInstances", stats.meshInstances}, {"residentKbAfterWarmUp", residentAfterWarmUp},
        {"residentKbAtEnd", platform::ResidentKilobytes()}};
    std::puts(report.dump(2).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const drovenne::DataError& e) {
        std::fprintf(stderr, "drovenne-render-bench: %s\n", e.what());
    } catch (const drovenne::ScenarioError& e) {
        std::fprintf(stderr, "drovenne-render-bench: line %d: %s\n", e.Line(), e.Problem().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drovenne-render-bench: %s\n", e.what());
    }
    return 1;
}
