/*
 * Draws game frames into a window that needs no display and checks the pixels read back, then runs
 * the built game as a child process and checks its exit codes, messages and files. The pixel tests
 * predict where a world point lands and which colour lighting gives it, then compare that with the
 * image. In the level test the order of environments matters, since the ground colour found by day
 * is what the night pictures are held against. Both fixtures write into one temp folder that lasts
 * as long as the process.
 */
#include "app/game/GameScene.h"
#include "app/game/PlayedGame.h"
#include "game/GameSession.h"
#include "map/MapController.h"
#include "map/stations/Warehouse.h"
#include "platform/render/Image.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "support/OffscreenWindow.h"
#include "support/TempDir.h"
#include "view/WorldView.h"
#include "view/models/ModelLibrary.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

// The folder is shared by the tests of this process, so a test that asks whether a file exists has
// to remove an older one of that name first.
const std::filesystem::path& TempFolder() { return testsupport::ProcessTempDir().Path(); }

// Colours read back from 8-bit channels, compared within a step or two.
class Screenshot : public ::testing::Test {
protected:
    // The driver variable has to be set before the window opens, because SDL picks its video
    // driver when its video side starts.
    void SetUp() override
    {
        // Real frames without a display: Mesa's llvmpipe through EGL.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The helper returns an empty string on success, so a failure prints its reason here. A
        // fatal failure in SetUp also keeps the test body from running with null pointers.
        ASSERT_EQ(testsupport::OpenOffscreenWindow(glm::ivec2{320, 180}, window, renderer), "");
    }

    // Projects a world point to the image pixel that shows it, with row 0 at the top. There is no
    // division by clip.w, so this holds for a camera whose projection leaves w at 1. The point
    // must be inside the view: at a width of 320 a clip x of 1 gives column 320, one past the
    // last.
    glm::ivec2 ToPixel(const platform::SceneSettings& settings, glm::vec3 world) const
    {
        // Kept as floats so that the aspect ratio is not cut to a whole number: 320 / 180 must
        // give 1.78, not 1.
        const glm::vec2 size = renderer->DrawableSize();
        const glm::vec4 clip = settings.camera.ViewProjection(size.x / size.y) * glm::vec4(world, 1.0F);
        // Clip y grows upwards and image rows grow downwards, hence the minus. At 320 by 180 a
        // clip point of (0.5, 0.5) gives x = 0.75 * 320 = 240 and y = 0.25 * 180 = 45.
        return {static_cast<int>((clip.x * 0.5F + 0.5F) * size.x), static_cast<int>((0.5F - clip.y * 0.5F) * size.y)};
    }

    // The colour most of the map's sample points show: its ground.
    glm::vec3 MostCommon(const platform::Image& image, const platform::SceneSettings& settings) const
    {
        // Counts exact 8-bit colours, so two shades one step apart are counted apart. The key is
        // an array because a map needs an ordered key.
        std::map<std::array<int, 3>, int> counts;
        for (float x = -14.0F; x <= 14.0F; x += 2.0F) {
            for (float z = -14.0F; z <= 14.0F; z += 2.0F) {
                // Keeps the diamond |x| + |z| <= 14 out of the square grid, which leaves 113 of
                // the 225 points. The level test samples the same points.
                if (std::abs(x) + std::abs(z) <= 14.0F) {
                    const glm::ivec2 p = ToPixel(settings, {x, 0.0F, z});
                    const glm::u8vec4 pixel = image.Pixel(p.x, p.y);
                    ++counts[{pixel.r, pixel.g, pixel.b}];
                }
            }
        }
        // The centre point is sampled whatever happens, so the map is not empty and the result can
        // be dereferenced. On a tie the colour that sorts first wins.
        const auto most = std::max_element(
            counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return glm::vec3(most->first[0], most->first[1], most->first[2]) / 255.0F;
    }

    // The Rec. 709 weights, which add up to 1: black gives 0 and white gives 1. They are applied
    // to the channel values as read from the image, without linearising them.
    static float Luminance(glm::vec3 c) { return 0.2126F * c.r + 0.7152F * c.g + 0.0722F * c.b; }

    // At night the stations stand out of the ground, the ground keeps the hue it
    // has by day, and nothing glows into flat white.
    void NightIsReadable(drovenne::PlayedGame& game, const platform::SceneSettings& settings,
        const platform::Image& image, glm::vec3 dayGround, const std::string& what) const
    {
        const glm::vec3 ground = MostCommon(image, settings);
        // Compares red to blue and green to blue as log ratios, so darkening all channels by one
        // factor cancels out: (0.6, 0.5, 0.4) by day and (0.3, 0.25, 0.2) by night give a shift of
        // 0. The limit of 0.3 lets a ratio change by a factor of about 1.35. A channel of 0 makes
        // the shift infinite or NaN, which fails the check.
        for (const int channel : {0, 1}) {
            const float shift = std::log(ground[channel] / ground.b) - std::log(dayGround[channel] / dayGround.b);
            EXPECT_LT(std::abs(shift), 0.3F) << what << ": the ground's hue is lost in channel " << channel;
        }
        for (const drovenne::ConnectedStations* station : game.Map().NetworkStations()) {
            // The station's brightest pixel around its middle against the ground.
            const glm::ivec2 at = ToPixel(settings, station->Position() + glm::vec3(0.0F, 0.2F, 0.0F));
            // Takes the maximum over a block of 7 by 7 pixels, so one bright spot is enough and
            // dark faces or edges of the station do not count against it. In a neutral grey the
            // margin of 0.12 is about 31 steps of 255.
            float brightest = 0.0F;
            for (int dx = -3; dx <= 3; ++dx) {
                for (int dy = -3; dy <= 3; ++dy) {
                    const glm::u8vec4 pixel = image.Pixel(at.x + dx, at.y + dy);
                    brightest = std::max(brightest, Luminance(glm::vec3(pixel) / 255.0F));
                }
            }
            EXPECT_GT(brightest - Luminance(ground), 0.12F) << what << ": a station fades into the night";
        }
        int white = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const glm::u8vec4 pixel = image.Pixel(x, y);
                // All three channels must be near full, so a strong coloured glow such as (255,
                // 240, 120) does not count as white.
                white += pixel.r >= 250 && pixel.g >= 250 && pixel.b >= 250 ? 1 : 0;
            }
        }
        // Fewer than one pixel in 500 may be white, written as a product to stay in integers. At
        // 320 by 180, which is 57600 pixels, 115 still pass and 116 fail.
        EXPECT_LT(white * 500, image.width * image.height) << what << ": " << white << " pixels glow flat white";
    }

    // Declared before the renderer, which is built on it: members are destroyed in reverse order,
    // so the renderer goes while its window still exists.
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
};

} // namespace

// Every level in every environment: the map's ground where the plateau is,
// and the warehouse where it projects, each in its own lit colours.
TEST_F(Screenshot, EveryLevelShowsItsGroundAndWarehouseByDayRainNightAndBoth)
{
    drovenne::LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
    const auto models = drovenne::ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
    // Lists the colour each warehouse triangle should have under the given lighting, one entry per
    // triangle, whether or not the camera sees it.
    const auto warehouseShades = [&](const platform::Lighting& lighting) {
        std::vector<glm::vec4> shades;
        for (const drovenne::ModelPart& part : models.Warehouse().parts) {
            // The index list holds three corners per triangle. The normal of the first corner
            // stands for the whole face, as the shading is flat.
            for (std::size_t i = 0; i < part.mesh.triangles.size(); i += 3) {
                const glm::vec3 normal = part.mesh.normals[part.mesh.triangles[i]];
                shades.push_back(platform::ShadeFlat(
                    platform::Material{part.baseColour,
                        glm::vec3(part.nightEmission) * part.nightEmission.a + drovenne::WorldView::StationNightGlow},
                    normal, lighting));
            }
        }
        return shades;
    };
    // The tolerance is in steps of 255 and alpha is ignored. An expected 0.5 is 127.5, so a pixel
    // value of 130 passes a tolerance of 3 and 131 does not.
    const auto near = [](glm::u8vec4 pixel, glm::vec4 expected, float tolerance) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(static_cast<float>(pixel[c]) - expected[c] * 255.0F) > tolerance) {
                return false;
            }
        }
        return true;
    };
    // Day has to stay ahead of the two night entries, because it stores the ground colour they are
    // compared with.
    const struct {
        const char* name;
        drovenne::EnvironmentSettings settings;
    } environments[] = {{"Day", {}}, {"Rain", {false, true}}, {"Night", {true, false}}, {"NightRain", {true, true}}};
    // One slot per level, filled by its Day run and read by its Night and NightRain runs.
    std::vector<glm::vec3> groundOf(static_cast<std::size_t>(drovenne::EnumCount<drovenne::LevelId>()));
    for (int level = 0; level < drovenne::EnumCount<drovenne::LevelId>(); ++level) {
        for (const auto& environment : environments) {
            const auto id = static_cast<drovenne::LevelId>(level);
            const std::string what = std::string(drovenne::EnumName(id)) + " by " + environment.name;
            // A new game for each picture, so no state carries over from one environment or level
            // to the next.
            drovenne::PlayedGame game(id, environment.settings);
            // The window opens on the level setting itself up; the picture is of the level set up.
            for (int frame = 0; frame < 600 && !game.Map().IsInteractable(); ++frame) {
                // The loop stops after 600 steps, 10 s of game time, so a level that never becomes
                // interactable cannot hang the test.
                game.Session().Frame(1.0F / 60.0F);
            }
            drovenne::GameScene scene(game.Session().Context(), *renderer, models, game.Map());
            const auto settings = scene.Settings(game.CurrentEnvironment());
            for (int frame = 0; frame < 2; ++frame) {
                renderer->BeginFrame(settings);
                scene.Draw(settings, game.CurrentEnvironment(), "");
                renderer->EndFrame();
            }
            const platform::Image image = renderer->ReadFrame();

            // The expected colour of flat ground: its normal points straight up and the lighting
            // is the one the frame was drawn with.
            const glm::vec4 ground = platform::ShadeFlat(
                platform::Material{game.CurrentEnvironment().GroundColour()}, {0, 1, 0}, settings.lighting);
            // The grid yields 113 samples, so the check below needs at least 68 ground pixels: 68
            // * 10 = 680 is above 113 * 6 = 678.
            int samples = 0;
            int groundPixels = 0;
            for (float x = -14.0F; x <= 14.0F; x += 2.0F) {
                for (float z = -14.0F; z <= 14.0F; z += 2.0F) {
                    if (std::abs(x) + std::abs(z) > 14.0F) {
                        continue;
                    }
                    const glm::ivec2 p = ToPixel(settings, {x, 0.0F, z});
                    ++samples;
                    groundPixels += near(image.Pixel(p.x, p.y), ground, 3.0F) ? 1 : 0;
                }
            }
            // Scenery and rain cover some of it, never most.
            EXPECT_GT(groundPixels * 10, samples * 6) << what << ": " << groundPixels << " of " << samples;

            const glm::ivec2 w = ToPixel(settings, game.Map().Warehouse().Position() + glm::vec3(0.0F, 0.3F, 0.0F));
            const auto shades = warehouseShades(settings.lighting);
            const glm::u8vec4 pixel = image.Pixel(w.x, w.y);
            // Which face covers this pixel is not worked out, so a match with any triangle's shade
            // will do.
            EXPECT_TRUE(std::any_of(shades.begin(), shades.end(), [&](glm::vec4 s) { return near(pixel, s, 4.0F); }))
                << what << ": the warehouse pixel is " << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b);
            // Both night runs are compared with the clear day. Rain by day is neither stored nor
            // compared, so it cannot replace the reference colour.
            if (environment.settings.isNightView) {
                NightIsReadable(game, settings, image, groundOf[level], what);
            } else if (!environment.settings.isWeather) {
                groundOf[level] = MostCommon(image, settings);
            }
            // One level is enough for pictures to look at: four files, named after the level and
            // the environment. They go when the process ends and its temp folder is removed.
            if (level == 1) {
                std::string error;
                platform::WritePng(image, TempFolder() / (what + ".png"), error);
            }
        }
    }
}

TEST_F(Screenshot, ChangedTextIsRasterisedAgainAndColourIsNot)
{
    platform::TextStyle style;
    // Draws a single line per frame, so the returned count is 1 when that line was rasterised and
    // 0 when its stored bitmap was used again.
    const auto frame = [&](const char* text, glm::vec4 colour) {
        style.colour = colour;
        renderer->BeginFrame({});
        renderer->DrawText(text, {10, 10}, style);
        return renderer->EndFrame().textRenders;
    };
    EXPECT_EQ(frame("Day 1", {0, 0, 0, 1}), 1);
    EXPECT_EQ(frame("Day 1", {1, 0, 0, 1}), 0);
    EXPECT_EQ(frame("Day 2", {1, 0, 0, 1}), 1);
    // The line was not drawn in the frame before, so this also shows that a bitmap outlives a
    // frame without use.
    EXPECT_EQ(frame("Day 1", {1, 0, 0, 1}), 0);
}

// The interface draws in a draw per atlas page, whatever the mix of panels
// and lines, and in the order it was given: later items cover earlier ones.
TEST_F(Screenshot, TheInterfaceIsBatchedAndKeepsItsOrder)
{
    platform::TextStyle style;
    style.colour = {0, 0, 0, 1};
    renderer->BeginFrame({});
    // Lays out 8 columns 40 apart and 5 rows 36 apart, which fills 320 by 180. Item 9 lands in
    // column 1 of row 1, at (40, 36).
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 at(static_cast<float>(i % 8) * 40.0F, static_cast<float>(i / 8) * 36.0F);
        renderer->DrawQuad({at, {36.0F, 30.0F}, {1, 1, 1, 1}, 6.0F, 1.0F});
        renderer->DrawText(std::to_string(i), at + glm::vec2(4.0F), style);
    }
    // A red panel over the first cell hides its line.
    renderer->DrawQuad({{0, 0}, {36.0F, 30.0F}, {1, 0, 0, 1}, 0.0F, 1.0F});
    const platform::FrameStats stats = renderer->EndFrame();
    // All 81 items, 41 panels and 40 lines, have to fit into one draw although panels and lines
    // alternate.
    EXPECT_EQ(stats.uiDraws, 1);
    EXPECT_EQ(stats.quadDraws, 41);
    EXPECT_EQ(stats.textDraws, 40);
    const platform::Image image = renderer->ReadFrame();
    EXPECT_EQ(image.Pixel(12, 14), glm::u8vec4(255, 0, 0, 255));
    bool isLineShown = false;
    // Searches inside the white panel of item 8, which starts at (0, 36). The panel is white
    // there, so a red value under 100 can only come from the black text.
    for (int y = 44; y < 60; ++y) {
        for (int x = 4; x < 30; ++x) {
            isLineShown = isLineShown || image.Pixel(x, y).r < 100;
        }
    }
    EXPECT_TRUE(isLineShown) << "the line of the second row does not show";
}

// More lines in one frame than the atlas holds: it is cleared for room, and
// the lines drawn before that still show as they did on their own.
TEST_F(Screenshot, LinesDrawnBeforeTheAtlasFillsStayRight)
{
    platform::TextStyle style;
    style.pixelSize = 40.0F;
    style.colour = {0, 0, 0, 1};
    const auto frame = [&](int others) {
        renderer->BeginFrame({});
        // An opaque white sheet over the whole picture gives both images the same background.
        renderer->DrawQuad({{0, 0}, {320.0F, 180.0F}, {1, 1, 1, 1}, 0.0F, 1.0F});
        renderer->DrawText("Day 12", {10, 10}, style);
        // Off the screen, but each takes its room in the atlas.
        for (int i = 0; i < others; ++i) {
            // The number makes each text different, so no two lines can share one place in the
            // atlas.
            renderer->DrawText("Line number " + std::to_string(i), {-2000.0F, 0.0F}, style);
        }
        renderer->EndFrame();
        return renderer->ReadFrame();
    };
    const platform::Image alone = frame(0);
    renderer->BeginFrame({});
    renderer->EndFrame();
    // Some times the four pages' worth of lines this size.
    const platform::Image crowded = frame(600);
    // Compares every byte of the two images. The other lines are off the screen, so a difference
    // points to the first line.
    EXPECT_TRUE(crowded.rgba == alone.rgba) << "the first line changed once the atlas filled";
}

// The game itself, run the way a player or a script would.
class GameExecutable : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::filesystem::path(DROVENNE_TEST_BIN_DIR) / "drovenne";
        // A skip in SetUp also skips the test body, so a build without the game reports these
        // tests as skipped, not failed.
        if (!std::filesystem::exists(game)) {
            GTEST_SKIP() << "build the drovenne target to run this test";
        }
    }

    // Runs the game with `env` in front; returns its exit code, stderr in `output`.
    int Run(const std::string& env, const std::string& args, std::string& output) const
    {
        const auto log = TempFolder() / "stderr.txt";
        // The single quotes keep paths with spaces in one piece, so a path must not contain a
        // single quote itself. The log is overwritten by each run and standard output is dropped.
        const std::string command = env + " '" + game.string() + "' " + args + " 2>'" + log.string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // std::system returns a wait status, not the exit code: on Linux an exit code of 2 arrives
        // as 512. The -1 stands for an end without a normal exit, which no expected code equals.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path game;
};

TEST_F(GameExecutable, ScreenshotRunWritesThePictureAndExitsCleanly)
{
    const auto png = TempFolder() / "game.png";
    // A picture left by an earlier run would make the check for the file pass without the game
    // writing one.
    std::filesystem::remove(png);
    std::string output;
    const std::string args = "--level Paris --unlocked --screenshot '" + png.string() + "' --frames 3 --data-dir '" +
        (TempFolder() / "data").string() + "'";
    EXPECT_EQ(Run("SDL_VIDEODRIVER=offscreen", args, output), 0) << output;
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(GameExecutable, ALockedLevelSaysWhatItNeedsAndStartsNothing)
{
    const auto png = TempFolder() / "locked.png";
    std::filesystem::remove(png);
    const auto data = TempFolder() / "fresh-player";
    // The message checked below says the player has 0 stars, so the data folder must not hold
    // progress from before.
    std::filesystem::remove_all(data);
    std::string output;
    const std::string args = "--level London --screenshot '" + png.string() + "' --data-dir '" + data.string() + "'";
    // A locked level ends with 2, the code for refused options, while the script errors below end
    // with 1.
    EXPECT_EQ(Run("SDL_VIDEODRIVER=offscreen", args, output), 2) << output;
    EXPECT_NE(output.find("London is locked: it needs 6 stars and you have 0"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(GameExecutable, ABadScriptIsNamedWithItsLine)
{
    const auto script = TempFolder() / "bad.jsonl";
    std::ofstream(script) << "{\"cmd\":\"advance\",\"seconds\":1}\n{\"cmd\":\"fly\"}\n";
    std::string output;
    const std::string data = " --data-dir '" + (TempFolder() / "data").string() + "'";
    EXPECT_EQ(
        Run("SDL_VIDEODRIVER=offscreen", "--script '" + script.string() + "' --screenshot x.png" + data, output), 1);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
    EXPECT_NE(output.find("unknown command \"fly\""), std::string::npos) << output;
    EXPECT_EQ(Run("SDL_VIDEODRIVER=offscreen", "--script /nowhere/at/all.jsonl" + data, output), 1);
    EXPECT_NE(output.find("cannot read the script"), std::string::npos) << output;
}

TEST_F(GameExecutable, NoDisplayNamesTheHeadlessTool)
{
    std::string output;
    // The Screenshot fixture sets SDL_VIDEODRIVER in this process and a child inherits it, so it
    // has to be removed here along with the display variables. Any code but 0 is accepted.
    EXPECT_NE(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "", output), 0);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("drovenne-sim"), std::string::npos) << output;
}

TEST_F(GameExecutable, BadOptionsAreRefusedWithUsage)
{
    // Each message is a part of the expected output, so the list of levels may go on after Paris.
    // The --env rows show that known words are still refused when one is repeated or when day is
    // combined with rain.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {{"--level Atlantis", "unknown level \"Atlantis\"; levels: DrovenneHQ, Paris"},
        {"--frames 0 --screenshot x.png", "at least 1"}, {"--frames 3", "goes with --screenshot"},
        {"--level", "needs a value"}, {"--fullscreen", "unknown option"},
        {"--env dusk", "day, rain, night or night,rain, not \"dusk\""}, {"--env night,night", "not \"night,night\""},
        {"--env day,rain", "not \"day,rain\""}, {"--dump out.jsonl", "--dump goes with --script"}};
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(Run("SDL_VIDEODRIVER=offscreen", c.args, output), 2) << c.args;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << ": " << output;
        EXPECT_NE(output.find("usage:"), std::string::npos) << c.args;
    }
}
