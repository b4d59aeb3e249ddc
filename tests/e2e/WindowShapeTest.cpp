// The game's window at the shapes players use: the interface as laid out
// on each, in drawable pixels.

#include "app/game/WindowGame.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "map/MapController.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Button.h"
#include "ui/gameplay/GameplayUI.h"
#include "view/models/ModelLibrary.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace drovenne {
namespace {

constexpr float Dt = 1.0f / 60.0f;

struct Box {
    std::string name;
    const platform::SceneObject* element = nullptr;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

bool IsWithin(const platform::SceneObject* element, const platform::SceneObject* ancestor)
{
    for (const platform::SceneObject* at = element; at != nullptr; at = at->Parent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

class WindowShape : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
        models = ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
        platform::WindowOptions options;
        options.size = GetParam();
        options.vsync = false;
        platform::WindowFailure failure;
        window = platform::GameWindow::Open(options, failure);
        ASSERT_NE(window, nullptr) << failure.message;
        renderer = std::make_unique<platform::GlRenderer>(*window);
        ASSERT_TRUE(renderer->IsReady());
        game = std::make_unique<WindowGame>(*window, *renderer, models, LevelId::Paris, EnvironmentSettings{});
        for (int frame = 0; frame < 600 && !game->UI().IsInteractable(); ++frame) {
            game->Frame(Dt);
        }
        ASSERT_TRUE(game->UI().IsInteractable());
    }
    void TearDown() override
    {
        game.reset();
        RuntimeData::Reset();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            game->Frame(Dt);
        }
    }

    // The buttons on screen, in drawable pixels.
    std::vector<Box> Buttons() const
    {
        const platform::ui::Canvas& canvas = game->UI().Canvas();
        std::vector<Box> boxes;
        canvas.Visit([&](const platform::ui::Placement& p) {
            if (dynamic_cast<const platform::ui::Button*>(p.element) == nullptr || p.alpha < 0.5f) {
                return;
            }
            const glm::vec2 centre = p.CanvasCentre() * canvas.PixelsPerUnit();
            const glm::vec2 half = p.CanvasSize() * canvas.PixelsPerUnit() * 0.5f;
            if (half.x < 1.0f || half.y < 1.0f) {
                return; // shrunk away
            }
            boxes.push_back({p.element->name, p.element, centre - half, centre + half});
        });
        return boxes;
    }

    ModelLibrary models;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    std::unique_ptr<WindowGame> game;
};

TEST_P(WindowShape, NoTwoButtonsOverlap)
{
    const auto check = [this](const char* what) {
        const std::vector<Box> boxes = Buttons();
        EXPECT_FALSE(boxes.empty()) << what;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& b = boxes[j];
                if (IsWithin(a.element, b.element) || IsWithin(b.element, a.element)) {
                    continue;
                }
                const bool isApart =
                    a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(isApart) << what << ": " << a.name << " and " << b.name;
            }
        }
    };
    check("the opening view");
    std::istringstream select(R"({"cmd":"select","at":[0,10]}
{"cmd":"advance","seconds":1}
)");
    game->RunScript(select);
    Frames(30);
    check("the warehouse selected");
}

INSTANTIATE_TEST_SUITE_P(CommonSizes, WindowShape,
    ::testing::Values(glm::ivec2(800, 600), glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(2560, 1440),
        glm::ivec2(720, 1280)),
    [](const ::testing::TestParamInfo<glm::ivec2>& shape) {
        return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
    });

} // namespace
} // namespace drovenne
