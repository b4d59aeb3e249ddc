// The game's window at the shapes players use: the interface as laid out
// and drawn on each, in drawable pixels.

#include "app/game/WindowGame.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "map/MapController.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/UiRenderer.h"
#include "ui/gameplay/GameplayUI.h"
#include "view/models/ModelLibrary.h"

#include "support/OffscreenWindow.h"
#include "support/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace drovenne {
namespace {

// One step of 1/60 second is handed to every Frame call, so frame counts in these tests are
// amounts of game time: 30 frames are half a second, whatever the machine's speed.
constexpr float Dt = 1.0F / 60.0F;
// The smallest a player should have to read or hit, in drawable pixels.
constexpr float MinTextPixels = 12.0F;
// Held against the shorter side of a button, so a long thin one fails: 120 x 30 pixels gives 30,
// below the limit.
constexpr float MinButtonPixels = 32.0F;

// An upright rectangle around one interface element. The element pointer is borrowed from the
// canvas, so boxes are gathered anew for each check and not kept across frames.
struct Box {
    std::string name;
    const platform::SceneObject* element = nullptr;
    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};

    glm::vec2 Size() const { return max - min; }
};

// Climbs the parent chain from the element to the root. An element counts as within itself, and
// the overlap check uses this to let a button lie on the panel that holds it.
bool IsWithin(const platform::SceneObject* element, const platform::SceneObject* ancestor)
{
    for (const platform::SceneObject* at = element; at != nullptr; at = at->Parent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// Keeps the interface's text draws with the window's own font measures.
class TextRecorder final : public platform::Renderer {
public:
    explicit TextRecorder(platform::GlRenderer& window) : window_(window) { }

    glm::ivec2 DrawableSize() const override { return window_.DrawableSize(); }
    glm::vec2 MeasureText(std::string_view utf8, const platform::TextStyle& style) override
    {
        return window_.MeasureText(utf8, style);
    }
    std::vector<platform::TextDraw> texts;

protected:
    // Meshes are dropped, because only the text of the interface is wanted and nothing recorded
    // here is ever drawn.
    void CreateMesh(platform::MeshHandle, const platform::MeshData&, std::span<const platform::Material>) override { }
    void DestroyMesh(platform::MeshHandle) override { }
    // Keeps a copy of each text draw, in drawing order, and passes over the other kinds of
    // interface draw. Texts reads the list once its frame has ended.
    platform::FrameStats Submit(const platform::FrameDraws& frame) override
    {
        for (const platform::UiDraw& draw : frame.ui) {
            if (const auto* text = std::get_if<platform::TextDraw>(&draw)) {
                texts.push_back(*text);
            }
        }
        return {};
    }

private:
    // Borrowed, so the window's renderer must outlive the recorder; Texts makes one on the stack
    // for a single drawing.
    platform::GlRenderer& window_;
};

// Opens a real window at the size given by the test parameter and runs the Paris level in it until
// the interface accepts input. Each test then drives the game with SDL events and scripts, and
// measures what is laid out.
class WindowShape : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override
    {
        // Set before the window is opened, since SDL picks its video driver when video starts.
        // This lets the test run on a machine with no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
        models = ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
        ASSERT_EQ(testsupport::OpenOffscreenWindow(GetParam(), window, renderer), "");
        game = std::make_unique<WindowGame>(*window, *renderer, models, LevelId::Paris, EnvironmentSettings{});
        // Stops at the first frame that accepts input and gives up after 600 frames, ten seconds
        // of game time, so an interface that never opens becomes a failed assertion and not an
        // endless loop.
        for (int frame = 0; frame < 600 && !game->UI().IsInteractable(); ++frame) {
            game->Frame(Dt);
        }
        ASSERT_TRUE(game->UI().IsInteractable());
    }
    void TearDown() override
    {
        // The game goes first, because the records it was built on are reset next.
        game.reset();
        RuntimeData::Reset();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            game->Frame(Dt);
        }
    }
    // Presses at the element's centre through the SDL event queue, as a player would. Press and
    // release each get a frame of their own, so the game handles them one after the other.
    void Click(const platform::ui::RectTransform& element)
    {
        const platform::ui::Canvas& canvas = game->UI().Canvas();
        const glm::vec2 at = canvas.CanvasToPixels(canvas.PlacementOf(element).CanvasCentre());
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            testsupport::PushMouseButton(type, glm::ivec2(at));
            Frames(1);
        }
    }

    // What takes presses on screen (buttons and panels), in drawable pixels.
    std::vector<Box> Widgets(bool isButtonsOnly) const
    {
        const platform::ui::Canvas& canvas = game->UI().Canvas();
        std::vector<Box> boxes;
        canvas.Visit([&](const platform::ui::Placement& p) {
            const bool isButton = dynamic_cast<const platform::ui::Button*>(p.element) != nullptr;
            // Half-faded elements are left out, so a panel on its way in or out is not measured as
            // if it were there.
            if (!p.element->isRaycastTarget || (isButtonsOnly && !isButton) || p.alpha < 0.5F) {
                return;
            }
            const glm::vec2 centre = p.CanvasCentre() * canvas.PixelsPerUnit();
            const glm::vec2 half = p.CanvasSize() * canvas.PixelsPerUnit() * 0.5F;
            // Half sizes are compared, so anything under two pixels wide or high is dropped: a
            // width of 1.5 gives 0.75.
            if (half.x < 1.0F || half.y < 1.0F) {
                return; // shrunk away
            }
            // The centre alone decides. An element hanging over the edge stays in the list with
            // its whole box, not clipped to the screen.
            const bool isOnScreen = centre.x > 0.0F && centre.y > 0.0F &&
                centre.x < static_cast<float>(canvas.ScreenSize().x) &&
                centre.y < static_cast<float>(canvas.ScreenSize().y);
            if (isOnScreen) {
                boxes.push_back({p.element->name, p.element, centre - half, centre + half});
            }
        });
        return boxes;
    }

    // The interface's words as drawn: icons of the icon font are not text.
    std::vector<platform::TextDraw> Texts()
    {
        // Draws the current canvas a second time into the recorder, which measures with the
        // window's fonts, so the sizes match what the window shows without reading back any
        // pixels.
        TextRecorder recorder(*renderer);
        recorder.BeginFrame({});
        platform::ui::UiRenderer(recorder).Draw(game->UI().Canvas());
        recorder.EndFrame();
        std::vector<platform::TextDraw> words;
        for (const platform::TextDraw& text : recorder.texts) {
            if (text.style.family != platform::ui::Icon::IconFontFamily && text.style.colour.a > 0.5F) {
                words.push_back(text);
            }
        }
        return words;
    }

    // Runs three checks on the interface as it stands now: no two unrelated widgets overlap, each
    // button is large enough, and each text is large enough. Callers let the view settle first,
    // and name it in what for the failure messages and the report.
    void CheckLayout(const std::string& what)
    {
        SCOPED_TRACE(what);
        const std::vector<Box> widgets = Widgets(false);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const Box& a = widgets[i];
            // Starting at i + 1 compares each pair once and never a widget with itself.
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const Box& b = widgets[j];
                if (IsWithin(a.element, b.element) || IsWithin(b.element, a.element)) {
                    continue;
                }
                // Two boxes are apart when a gap exists along either axis. Shared edges are
                // allowed: one ending at x = 100 and another starting at 100 pass.
                const bool isApart =
                    a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(isApart) << a.name << " and " << b.name;
            }
        }
        const std::vector<Box> buttons = Widgets(true);
        EXPECT_FALSE(buttons.empty());
        // Starts far above any real size, so the first button replaces it.
        float smallestButton = 1e9F;
        for (const Box& button : buttons) {
            const float side = std::min(button.Size().x, button.Size().y);
            smallestButton = std::min(smallestButton, side);
            EXPECT_GE(side, MinButtonPixels)
                << button.name << " is " << button.Size().x << " x " << button.Size().y << " px";
        }
        const std::vector<platform::TextDraw> texts = Texts();
        EXPECT_FALSE(texts.empty());
        float smallestText = 1e9F;
        for (const platform::TextDraw& text : texts) {
            smallestText = std::min(smallestText, text.style.pixelSize);
            EXPECT_GE(text.style.pixelSize, MinTextPixels)
                << '"' << text.text << "\" is " << text.style.pixelSize << " px";
        }
        // In the XML report, for comparing layouts.
        RecordProperty(what + ": smallest button px", std::to_string(smallestButton));
        RecordProperty(what + ": smallest text px", std::to_string(smallestText));
    }

    ModelLibrary models;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    std::unique_ptr<WindowGame> game;
};

TEST_P(WindowShape, EveryWidgetIsApartAndLargeEnough)
{
    CheckLayout("the opening view");
    // The same arrow is clicked again further down to close the panel, so the next view is checked
    // without it.
    Click(game->UI().BuildPanel().Panel().ArrowButton());
    Frames(40);
    CheckLayout("the build panel open");
    Click(game->UI().BuildPanel().Panel().ArrowButton());
    Frames(40);
    std::istringstream select(R"({"cmd":"select","at":[0,10]}
{"cmd":"advance","seconds":1}
)");
    game->RunScript(select);
    Frames(30);
    CheckLayout("the warehouse selected");
    // Escape is sent as a press and a release before the zoom, each followed by a frame.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        testsupport::PushKey(SDLK_ESCAPE, type);
        Frames(1);
    }
    Frames(30);
    // Thirty wheel notches with two frames after each, then a further second for the view to
    // settle before it is measured.
    for (int notch = 0; notch < 30; ++notch) {
        testsupport::PushWheel(-1.0F);
        Frames(2);
    }
    Frames(60);
    CheckLayout("the map zoomed out");
}

// Four landscape sizes and one portrait, each running the whole test in a fresh window.
INSTANTIATE_TEST_SUITE_P(CommonSizes, WindowShape,
    ::testing::Values(glm::ivec2(800, 600), glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(2560, 1440),
        glm::ivec2(720, 1280)),
    [](const ::testing::TestParamInfo<glm::ivec2>& shape) {
        // Test names may hold only letters, digits and underscores, hence the x, as in 800x600.
        return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
    });

} // namespace
} // namespace drovenne
