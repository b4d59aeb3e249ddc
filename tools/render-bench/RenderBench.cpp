// drovenne-render-bench: renders a late game offscreen as the window shows it
// and reports frame times, the CPU time to build a frame, draw calls and
// resident memory as JSON.
//
//   SDL_VIDEODRIVER=offscreen drovenne-render-bench [--script FILE | --stations N]
//       [--view game|world] [--size WxH] [--env day|rain|night|night,rain] [--frames N]
//       [--antialiasing auto|multisample|none] [--drag] [--language CODE]
//
// The game view is the whole frame a player sees: the game's own frame
// step, the map under the player's camera and the interface over it. The
// world view is the map alone under a camera that fits it, with the day and
// coins line. --stations builds the bench's late game of that many stations
// (default 80); --script plays a recorded game instead. --drag picks up a
// new destination and drags it to and fro around the warehouse, a spot a
// frame where it joins the network, and times that drag step on its own.
// --language draws the interface in that language's table and script
// (default en).

#include "app/game/GameScene.h"
#include "data/DataError.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "kit/text/LanguageType.h"
#include "kit/text/Lingly.h"
#include "platform/core/Paths.h"
#include "platform/core/ResidentMemory.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "ui/gameplay/GameplayUI.h"
#include "view/models/ModelLibrary.h"

#include <nlohmann/json.hpp>

#include "support/BenchDrag.h"
#include "support/BenchPurse.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Usage = "usage: drovenne-render-bench [--script FILE | --stations N] [--view game|world] "
                              "[--size WxH] [--env day|rain|night|night,rain] [--frames N] "
                              "[--antialiasing auto|multisample|none] [--drag] [--language CODE]\n";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy, so sorting leaves the caller's list in its order. Picks the nearest entry without
// interpolating: for 600 values and 0.99, 0.99 * 599 + 0.5 is cut down to index 593. The list must
// not be empty, as size() - 1 would wrap.
double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

struct BenchOptions {
    std::optional<std::string> script;
    std::size_t stations = 80;
    bool isGameView = true;
    glm::ivec2 size{1280, 720};
    // Night without rain, the same pair that "--env night" gives.
    drovenne::EnvironmentSettings environment{true, false};
    int frames = 600;
    platform::AntiAliasing antiAliasing = platform::AntiAliasing::Auto;
    bool isDragging = false;
    pebblekit::LanguageType language = pebblekit::LanguageType::en;
};

// Reads options in pairs of name and value. A value that does not suit its option fails that
// branch's condition and ends at the last else, so it gets the usage text just like an unknown
// option. Numbers that std::stoi cannot read throw instead and are reported in main.
bool ParseOptions(int argc, char** argv, BenchOptions& options)
{
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--drag") {
            options.isDragging = true;
            // This option has no value, so stepping back by 1 makes the loop's step of 2 a step of
            // 1.
            --i;
            continue;
        }
        if (i + 1 == argc) {
            return false;
        }
        const std::string value = argv[i + 1];
        if (option == "--script") {
            options.script = value;
        } else if (option == "--stations") {
            // Raised to 1 while still an int; a negative number cast to std::size_t would become a
            // huge count.
            options.stations = static_cast<std::size_t>(std::max(1, std::stoi(value)));
        } else if (option == "--view" && (value == "game" || value == "world")) {
            options.isGameView = value == "game";
        } else if (option == "--size" && std::sscanf(value.c_str(), "%dx%d", &options.size.x, &options.size.y) == 2) {
            options.size = glm::max(options.size, glm::ivec2(64));
        } else if (option == "--env") {
            // The first value is night, the second rain: "rain" gives false and true, "night,rain"
            // gives true and true.
            options.environment = {value != "day" && value != "rain", value == "rain" || value == "night,rain"};
        } else if (option == "--antialiasing" && (value == "auto" || value == "multisample" || value == "none")) {
            options.antiAliasing = value == "auto" ? platform::AntiAliasing::Auto
                : value == "none"                  ? platform::AntiAliasing::None
                                                   : platform::AntiAliasing::Multisample;
        } else if (option == "--language" && pebblekit::ParseLanguage(value)) {
            options.language = *pebblekit::ParseLanguage(value);
        } else if (option == "--frames") {
            // At least 10 measured frames, which also keeps Percentile from getting an empty list.
            options.frames = std::max(10, std::stoi(value));
        } else {
            return false;
        }
    }
    return true;
}

// Returns 2 for wrong usage and 1 for a setup that fails here; errors thrown while loading or
// playing pass through to main. The game is built first, then every frame is simulated, drawn and
// timed, and the report is printed at the end.
int Run(int argc, char** argv)
{
    BenchOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    drovenne::LoadGameRecords(platform::AssetDir());
    const std::string_view language = pebblekit::LanguageName(options.language);
    if (!pebblekit::Lingly::LoadLanguage(language)) {
        return 1;
    }
    const auto models = drovenne::ModelLibrary::Load(platform::AssetDir());
    platform::WindowOptions windowOptions;
    windowOptions.size = options.size;
    // Waiting for the display would round the frame times to its refresh rate.
    windowOptions.vsync = false;
    windowOptions.antiAliasing = options.antiAliasing;
    platform::WindowFailure failure;
    const auto window = platform::GameWindow::Open(windowOptions, failure);
    if (!window) {
        std::fprintf(stderr, "drovenne-render-bench: %s\n", failure.message.c_str());
        return 1;
    }
    platform::GlRenderer renderer(*window);
    // The same language as the table loaded above, so that the text is drawn in the script it is
    // written in.
    renderer.SetTextLanguage(language);
    // The runner writes here and not to standard output, which is left to the JSON report.
    std::ostringstream dumps;
    drovenne::SessionSetup setup;
    // The session gets the real drawable size, so its interface is laid out for the picture that
    // is measured.
    setup.screenSize = renderer.DrawableSize();
    setup.hasScreen = true;
    setup.environment = options.environment;
    drovenne::ScenarioRunner runner(dumps, setup);
    if (options.script) {
        std::ifstream script(*options.script);
        if (!script) {
            std::fprintf(stderr, "drovenne-render-bench: cannot read %s\n", options.script->c_str());
            return 1;
        }
        runner.Run(script);
    } else {
        if (!drovenne::BuildWithBenchPurse(runner, options.stations)) {
            std::fputs("drovenne-render-bench: the late game did not reach its stations\n", stderr);
            return 1;
        }
        // Only the built game is set running here; a script decides its own time scale.
        runner.Execute({{"cmd", "timescale"}, {"state", "Play"}}, 1);
    }
    drovenne::GameSession& session = runner.Session();
    drovenne::GameScene scene(session.Context(), renderer, models, session.Map());
    // The pick-up happens here, before the first frame, and the destination stays in hand for the
    // loop's moves.
    const std::vector<glm::vec2> dragSpots =
        options.isDragging ? drovenne::PickUpDestinationToDrag(runner) : std::vector<glm::vec2>{};
    // An empty list also means that no drag was asked for, so the option has to be checked with
    // it.
    if (options.isDragging && dragSpots.empty()) {
        std::fputs("drovenne-render-bench: no spot where a new destination joins\n", stderr);
        return 1;
    }
    std::size_t dragStep = 1;
    int dragDirection = 1;
    std::vector<double> dragTimes;

    std::vector<double> frameTimes;
    std::vector<double> buildTimes;
    platform::FrameStats stats;
    long residentAfterWarmUp = 0;
    const int warmUp = 60;
    // The first 60 frames do the same work but are not recorded, so one-off costs such as first
    // uploads stay out of the figures.
    for (int frame = 0; frame < warmUp + options.frames; ++frame) {
        const auto start = Clock::now();
        // The day's end pauses the game and with it the drag: only frames of
        // a running game count.
        if (!dragSpots.empty() && session.Context().IsGameOn()) {
            session.Input().Move(dragSpots[dragStep]);
            // Turns round at either end, so the drag goes to and fro without a jump: with 4 spots
            // the order is 1, 2, 3, 2, 1, 0, 1.
            if (dragStep == 0 || dragStep + 1 == dragSpots.size()) {
                dragDirection = -dragDirection;
            }
            dragStep = static_cast<std::size_t>(static_cast<int>(dragStep) + dragDirection);
            if (frame >= warmUp) {
                // Covers the move alone. The frame's own time has the same start, so it includes
                // the drag step as well.
                dragTimes.push_back(Milliseconds(Clock::now() - start));
            }
        }
        // Advances the game by a set step and not by the time measured, so a slow machine plays
        // the same game as a fast one.
        session.Frame(drovenne::ScenarioRunner::frameTime);
        // Read after the step, so that the picture shows this frame's weather.
        const drovenne::Environment& environment = *session.Weather();
        const platform::SceneSettings settings = options.isGameView
            ? drovenne::GameScene::Settings(environment, session.Camera().Camera())
            : scene.Settings(environment);
        renderer.BeginFrame(settings);
        if (options.isGameView) {
            // No status line here, as the interface drawn next is part of the game view.
            scene.Draw(settings, environment, "");
            session.ScreenUI()->Draw(renderer);
        } else {
            scene.Draw(settings, environment, drovenne::StatusLine(session.Context()));
        }
        // Splits the frame: up to here is the CPU time to build it, and ending and presenting it
        // count only towards the full frame time.
        const auto built = Clock::now();
        // Overwritten every frame, so the report shows the draw counts of the last one.
        stats = renderer.EndFrame();
        window->Present();
        const auto done = Clock::now();
        // True once, at the first recorded frame. The memory is read after the end time is taken,
        // so the query does not count towards the frame.
        if (frame == warmUp) {
            residentAfterWarmUp = platform::ResidentKilobytes();
        }
        if (frame >= warmUp) {
            frameTimes.push_back(Milliseconds(done - start));
            buildTimes.push_back(Milliseconds(built - start));
        }
    }
    // The ordered type keeps the fields in the order written here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json report{{"view", options.isGameView ? "game" : "world"}, {"language", language},
        {"stations", session.Map().NetworkStations().size()}, {"frames", options.frames},
        {"width", renderer.DrawableSize().x}, {"height", renderer.DrawableSize().y}, {"samples", window->Samples()},
        {"medianFrameMs", Percentile(frameTimes, 0.5)}, {"p99FrameMs", Percentile(frameTimes, 0.99)},
        {"medianBuildMs", Percentile(buildTimes, 0.5)}, {"p99BuildMs", Percentile(buildTimes, 0.99)},
        {"drawCalls", stats.drawCalls}, {"meshDraws", stats.meshDraws}, {"uiDraws", stats.uiDraws},
        {"meshInstances", stats.meshInstances}, {"residentKbAfterWarmUp", residentAfterWarmUp},
        {"residentKbAtEnd", platform::ResidentKilobytes()}};
    // Stays empty without --drag, or if the game was not running in any recorded frame. The drag
    // fields are then left out of the report.
    if (!dragTimes.empty()) {
        // The share of a 60 FPS frame the drag step takes.
        constexpr double FrameMs = 1000.0 / 60.0;
        // The number of spots, while dragFrames below counts the recorded moves.
        report["dragSpots"] = dragSpots.size();
        report["dragFrames"] = dragTimes.size();
        report["medianDragMs"] = Percentile(dragTimes, 0.5);
        report["p99DragMs"] = Percentile(dragTimes, 0.99);
        // A median of 1 ms out of 16.67 ms gives 0.06.
        report["medianDragFrameShare"] = Percentile(dragTimes, 0.5) / FrameMs;
    }
    std::puts(report.dump(2).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The first handler that fits is taken, so the specific types stand before std::exception.
    // That last one also catches what std::stoi throws for a bad number. Each of them leads to
    // exit code 1.
    try {
        return Run(argc, argv);
    } catch (const drovenne::DataError& e) {
        std::fprintf(stderr, "drovenne-render-bench: %s\n", e.what());
    } catch (const drovenne::ScenarioError& e) {
        // Gives the script's line as well, so that the faulty command can be found.
        std::fprintf(stderr, "drovenne-render-bench: line %d: %s\n", e.Line(), e.Problem().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drovenne-render-bench: %s\n", e.what());
    }
    return 1;
}
