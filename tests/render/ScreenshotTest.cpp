#include "app/game/FirstWindowScene.h"
#include "platform/render/Image.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

std::filesystem::path TempFolder()
{
    auto folder = std::filesystem::temp_directory_path() /
        ("drovenne-render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Colours read back from 8-bit channels, compared within a step or two.
void ExpectColour(glm::u8vec4 pixel, glm::vec4 expected, const char* what)
{
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(pixel[c], expected[c] * 255.0F, 2.5F) << what << " channel " << c;
    }
}

float Brightness(glm::u8vec4 p) { return static_cast<float>(p.r + p.g + p.b); }

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Real frames without a display: Mesa's llvmpipe through EGL.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::WindowOptions options;
        options.size = {640, 360};
        options.vsync = false;
        platform::WindowFailure failure;
        window = platform::GameWindow::Open(options, failure);
        ASSERT_NE(window, nullptr) << failure.message;
        renderer = std::make_unique<platform::GlRenderer>(*window);
        ASSERT_TRUE(renderer->IsReady());
    }

    glm::ivec2 ToPixel(const platform::SceneSettings& settings, glm::vec3 world) const
    {
        const glm::vec2 size = renderer->DrawableSize();
        const glm::vec4 clip = settings.camera.ViewProjection(size.x / size.y) * glm::vec4(world, 1.0F);
        return {static_cast<int>((clip.x * 0.5F + 0.5F) * size.x), static_cast<int>((0.5F - clip.y * 0.5F) * size.y)};
    }

    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
};

} // namespace

TEST_F(Screenshot, FirstWindowShowsGroundSkyWarehouseAndStatusLine)
{
    drovenne::FirstWindowScene scene(*renderer);
    drovenne::FirstWindowView view;
    view.warehousePos = {-28, 28}; // off to the right, away from the centre of the picture
    view.statusLine = "Day 2 · 180 coins";
    const auto settings = scene.Settings();
    platform::FrameStats stats[3];
    for (auto& s : stats) {
        renderer->BeginFrame(settings);
        scene.Draw(view);
        s = renderer->EndFrame();
    }
    const platform::Image image = renderer->ReadFrame();
    const auto file = TempFolder() / "first-window.png";
    std::string error;
    ASSERT_TRUE(platform::WritePng(image, file, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 1000U);

    ASSERT_EQ(glm::ivec2(image.width, image.height), renderer->DrawableSize());
    // A face looking straight up shows its base colour under the day light.
    ExpectColour(image.Pixel(image.width / 2, image.height / 2), view.groundColour, "ground at the centre");
    ExpectColour(image.Pixel(image.width - 1, image.height - 1), drovenne::FirstWindowScene::SkyColour, "sky");
    ExpectColour(image.Pixel(image.width - 1, 0), drovenne::FirstWindowScene::SkyColour, "sky");

    // Warehouse: 2 × 2 world units around (-7, 0, 7); top face warm white, the
    // two visible sides shaded differently by the light.
    const glm::vec3 centre(-7.0F, 0.0F, 7.0F);
    const auto top = image.Pixel(
        ToPixel(settings, centre + glm::vec3(0, 1.1F, 0)).x, ToPixel(settings, centre + glm::vec3(0, 1.1F, 0)).y);
    ExpectColour(top, drovenne::FirstWindowScene::WarehouseColour, "warehouse roof");
    const auto px = ToPixel(settings, centre + glm::vec3(1.0F, 0.5F, 0.0F));
    const auto pz = ToPixel(settings, centre + glm::vec3(0.0F, 0.5F, 1.0F));
    const auto sideX = image.Pixel(px.x, px.y);
    const auto sideZ = image.Pixel(pz.x, pz.y);
    EXPECT_LT(Brightness(sideX), Brightness(top) - 30);
    EXPECT_LT(Brightness(sideZ), Brightness(top) - 10);
    EXPECT_GT(std::abs(Brightness(sideX) - Brightness(sideZ)), 20.0F);

    // The status line: dark glyphs on a light panel, top left.
    int dark = 0;
    int light = 0;
    for (int y = 24; y < 64; ++y) {
        for (int x = 24; x < 200; ++x) {
            const float b = Brightness(image.Pixel(x, y));
            dark += b < 300 ? 1 : 0;
            light += b > 740 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100);
    EXPECT_GT(light, 2000);

    // Rasterised once, then drawn from the cache.
    EXPECT_EQ(stats[0].textRenders, 1);
    EXPECT_EQ(stats[2].textRenders, 0);
    EXPECT_EQ(stats[2].drawCalls, 6); // ground, warehouse, footprint, shadow, panel, text
}

TEST_F(Screenshot, ChangedTextIsRasterisedAgainAndColourIsNot)
{
    platform::TextStyle style;
    const auto frame = [&](const char* text, glm::vec4 colour) {
        style.colour = colour;
        renderer->BeginFrame({});
        renderer->DrawText(text, {10, 10}, style);
        return renderer->EndFrame().textRenders;
    };
    EXPECT_EQ(frame("Day 1", {0, 0, 0, 1}), 1);
    EXPECT_EQ(frame("Day 1", {1, 0, 0, 1}), 0);
    EXPECT_EQ(frame("Day 2", {1, 0, 0, 1}), 1);
    EXPECT_EQ(frame("Day 1", {1, 0, 0, 1}), 0);
}

// The game itself, run the way a player or a script would.
class GameExecutable : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::filesystem::path(DROVENNE_TEST_BIN_DIR) / "drovenne";
        if (!std::filesystem::exists(game)) {
            GTEST_SKIP() << "build the drovenne target to run this test";
        }
    }

    // Runs the game with `env` in front; returns its exit code, stderr in `output`.
    int Run(const std::string& env, const std::string& args, std::string& output) const
    {
        const auto log = TempFolder() / "stderr.txt";
        const std::string command = env + " '" + game.string() + "' " + args + " 2>'" + log.string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path game;
};

TEST_F(GameExecutable, ScreenshotRunWritesThePictureAndExitsCleanly)
{
    const auto png = TempFolder() / "game.png";
    std::filesystem::remove(png);
    std::string output;
    const std::string args = "--level Paris --screenshot '" + png.string() + "' --frames 3 --data-dir '" +
        (TempFolder() / "data").string() + "'";
    EXPECT_EQ(Run("SDL_VIDEODRIVER=offscreen", args, output), 0) << output;
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(GameExecutable, NoDisplayNamesTheHeadlessTool)
{
    std::string output;
    EXPECT_NE(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "", output), 0);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("drovenne-sim"), std::string::npos) << output;
}

TEST_F(GameExecutable, BadOptionsAreRefusedWithUsage)
{
    const struct {
        const char* args;
        const char* message;
    } cases[] = {{"--level Atlantis", "unknown level \"Atlantis\"; levels: DrovenneHQ, Paris"},
        {"--frames 0 --screenshot x.png", "at least 1"}, {"--frames 3", "goes with --screenshot"},
        {"--level", "needs a value"}, {"--fullscreen", "unknown option"}};
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(Run("SDL_VIDEODRIVER=offscreen", c.args, output), 2) << c.args;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << ": " << output;
        EXPECT_NE(output.find("usage:"), std::string::npos) << c.args;
    }
}
