/*
 * Plays the game by finger: taps, presses, moves and pinches are given in screen pixels and pass
 * through the camera before they reach the map. Tests first let the opening zoom finish, then
 * either turn a world position into a screen point or use fixed points on the 1280 x 720 screen.
 * The results are read from the dump for selection and from the camera controller for panning and
 * zooming. A drag is a press, its moves and a release, in that order, and commands out of that
 * order are errors.
 */
#include "ScenarioFixture.h"

#include "input/CamController.h"
#include "map/MapController.h"
#include "map/stations/Warehouse.h"

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;

// Paris, with the camera's opening zoom over so the player may pan and zoom.
constexpr const char* kParis = R"({"cmd":"start","level":"Paris","seed":1})";
constexpr const char* kZoomedIn = R"({"cmd":"advance","seconds":2.5})";

// Builds the command through the JSON library, so fractional pixels from the camera are written as
// valid numbers. For "tap" and (640, 360) the line has "cmd" first and then "at" with the two
// coordinates.
std::string At(const char* command, glm::vec2 point)
{
    return ordered_json{{"cmd", command}, {"at", {point.x, point.y}}}.dump();
}

class ScenarioTouchTest : public ScenarioTest {
protected:
    CamController& Camera() { return runner->Session().Camera(); }
    // Uses the camera as it stands at the call, so the point must be worked out after the last pan
    // or zoom and used before the next.
    glm::vec2 OnScreen(glm::vec3 world) { return Camera().Camera().WorldToScreenPoint(world); }
};

TEST_F(ScenarioTouchTest, ATapOnTheWarehouseThroughTheCameraSelectsIt)
{
    Line(kParis);
    Line(kZoomedIn);
    const glm::vec3 warehouse = runner->Session().Map().Warehouse().Position();
    // Aims a little above the warehouse's base, 0.3 up, so that the touch meets the building and
    // not the ground at its foot.
    Line(At("tap", OnScreen(warehouse + glm::vec3(0.0F, 0.3F, 0.0F))));
    const ordered_json current = Dump()["current"];
    ASSERT_FALSE(current.is_null());
    EXPECT_EQ(current["kind"], "Warehouse");

    // A tap on bare ground beside it lets it go; soon after the first it
    // would be a double press, which the map never sees.
    Line(R"({"cmd":"advance","seconds":0.5})");
    Line(At("tap", OnScreen(warehouse + glm::vec3(2.0F, 0.0F, 2.0F))));
    EXPECT_TRUE(Dump()["current"].is_null());
}

TEST_F(ScenarioTouchTest, DraggingTheMapPansAndPinchingOutZoomsOut)
{
    Line(kParis);
    Line(kZoomedIn);
    const glm::vec3 before = Camera().TargetPos();
    Line(At("press", {640.0F, 360.0F}));
    // Five moves, at 600, 560, 520, 480 and 440: a drag of 200 pixels to the left in small steps,
    // as a finger would make it.
    for (float x = 600.0F; x >= 440.0F; x -= 40.0F) {
        Line(At("move", {x, 360.0F}));
    }
    Line(At("release", {440.0F, 360.0F}));
    EXPECT_GT(glm::distance(Camera().TargetPos(), before), 0.5F) << "the finger dragged the map";
    EXPECT_TRUE(Dump()["current"].is_null()) << "a drag is not a tap";

    const float size = Camera().TargetCamSize();
    Line(R"({"cmd":"pinch","pixels":-200})");
    // A negative pinch zooms out, which shows as a larger camera size; the next check keeps it
    // within the camera's limit.
    EXPECT_GT(Camera().TargetCamSize(), size);
    EXPECT_LE(Camera().TargetCamSize(), Camera().MaxCamSize());
}

TEST_F(ScenarioTouchTest, TouchScriptsReplayToTheSameGame)
{
    // Both plays use the same runner, and each begins with "start". The second can match only if
    // starting again clears the camera, the finger and the game left by the first.
    const auto play = [this] {
        Line(kParis);
        Line(kZoomedIn);
        Line(At("press", {700.0F, 300.0F}));
        Line(At("move", {500.0F, 420.0F}));
        Line(At("release", {500.0F, 420.0F}));
        Line(R"({"cmd":"pinch","pixels":120})");
        Line(At("tap", {640.0F, 360.0F}));
        Line(R"({"cmd":"advance","seconds":3})");
        return Dump().dump();
    };
    const std::string first = play();
    EXPECT_EQ(play(), first);
}

TEST_F(ScenarioTouchTest, BadTouchCommandsSayWhatIsWrong)
{
    const struct {
        // Commands run in order until one throws. Where there are two, the first is valid and puts
        // the finger down, so that the second meets the state it must be refused in.
        std::vector<std::string> lines;
        const char* problem;
    } cases[] = {
        {{R"({"cmd":"move","at":[10,10]})"}, "the finger is not down"},
        {{R"({"cmd":"release","at":[10,10]})"}, "the finger is not down"},
        {{R"({"cmd":"press","at":[10,10]})", R"({"cmd":"press","at":[10,10]})"}, "already down"},
        {{R"({"cmd":"press","at":[10,10]})", R"({"cmd":"tap","at":[10,10]})"}, "already down"},
        {{R"({"cmd":"press","at":[10,10]})", R"({"cmd":"place","kind":"DC","at":[-4,-20]})"}, "finger up"},
        {{R"({"cmd":"press","at":[1281,10]})"}, "inside the 1280 x 720 screen"},
        {{R"({"cmd":"press","at":[10]})"}, "screen point [x, y]"},
        {{R"({"cmd":"tap","at":"middle"})"}, "screen point [x, y]"},
        {{R"({"cmd":"pinch","pixels":"lots"})"}, "pixels"},
    };
    for (const auto& c : cases) {
        // A new start for each case also lifts a finger left down by the one before; otherwise the
        // "finger up" case would already fail at its press.
        Line(kParis);
        try {
            for (const std::string& line : c.lines) {
                Line(line);
            }
            // Reached only when no command of the case threw.
            ADD_FAILURE() << c.lines.back() << " ran";
        } catch (const ScenarioError& e) {
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.lines.back() << ": " << e.Problem();
        }
    }
}

} // namespace
} // namespace drovenne::testing
