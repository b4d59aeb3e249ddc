/*
 * Replays a recorded late game and draws it with a renderer that puts nothing on a screen, then
 * judges the frame by the renderer's recorded draws, instances and mesh counts rather than by
 * pixels. Before each fixture test the script is run again, so a test may change the map freely;
 * the loaded records and models are shared by the suite. DrawFrame first steps the session and
 * then draws, while tests that want the game to stand still call the renderer and the view
 * themselves. The global operator new and delete are replaced for the whole test program, so that
 * one test can count the allocations of a frame. The last test needs none of this and checks the
 * camera's projection alone.
 */
#include "view/WorldView.h"

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "map/MapController.h"
#include "map/features/Decoration.h"
#include "map/features/Environment.h"
#include "map/grid/ConnectionNode.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/Connection.h"
#include "map/stations/Warehouse.h"
#include "map/stations/Wire.h"
#include "platform/core/Random.h"
#include "platform/render/NullRenderer.h"
#include "view/MapCamera.h"
#include "view/models/ModelLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

// The counting operator new below is malloc underneath, and so is its delete;
// GCC cannot see that they pair once they are inlined into callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Allocations while counting is on; the whole test program's news go through here.
std::atomic<bool> isCounting{false};
// Atomic, like the switch, because the replaced operators serve whichever thread allocates, and a
// plain counter would be a data race.
std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    // Counted before the attempt, so a request that then fails is counted too.
    if (isCounting) {
        ++allocations;
    }
    // malloc may answer a request for 0 bytes with null, which would be taken for failure here,
    // while operator new must return a real pointer; so 0 is asked for as 1.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Every plain form is replaced, so no allocation pairs one of ours with the
// library's (the sanitizers report such a pair).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (isCounting) {
        ++allocations;
    }
    // Failure comes back as null here, since this form must not throw.
    return std::malloc(size == 0 ? 1 : size);
}
// The array forms go through the single-object forms, so an array is counted once and not twice.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Each delete only needs the pointer, so the sizes and tags of the other forms are ignored. A null
// pointer is fine, as free does nothing with it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// A late game recorded by the autoplayer, drawn by the world view headless.
class WorldViewTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The models are held by a static pointer, so nothing
    // is loaded before the test framework asks for it, and they must outlive the views, which are
    // locals of the tests.
    static void SetUpTestSuite()
    {
        drovenne::LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
        models = new drovenne::ModelLibrary(drovenne::ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR));
    }
    static void TearDownTestSuite() { delete models; }

    void SetUp() override
    {
        std::ifstream script(std::string(DROVENNE_TEST_ASSET_DIR) + "/../tools/screens/late-game.jsonl");
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on with an
        // empty map.
        ASSERT_TRUE(script) << "the recorded late game is missing";
        runner.Run(script);
        environment.SetEnvironment({drovenne::EnvironmentTypes::Night}, glm::vec4(0.7F, 0.8F, 0.6F, 1.0F));
    }

    // One step of a sixtieth of a second and one drawing of its result; 30 calls are half a second
    // of game time. The step comes first so that the frame shows the state it leaves. The 0.1
    // keeps the top tenth of the frame free of the map.
    platform::FrameStats DrawFrame(drovenne::WorldView& view)
    {
        runner.Session().Frame(1.0F / 60.0F);
        const auto settings =
            drovenne::WorldView::Settings(environment, drovenne::MapCamera::Fit(renderer.DrawableSize(), 0.1F));
        renderer.BeginFrame(settings);
        view.Draw(settings, environment);
        return renderer.EndFrame();
    }

    static inline drovenne::ModelLibrary* models = nullptr;
    // Members are built in the order they are declared: the stream must come before the runner
    // that is given it, and the context and random source before the environment.
    std::ostringstream dumps;
    drovenne::ScenarioRunner runner{dumps};
    // The weather only lights the frames; its own context never runs.
    drovenne::GameContext weatherContext;
    // A fixed seed, so that the weather's random numbers are the same in every run.
    platform::Random weather{1};
    drovenne::Environment environment{weatherContext, weather};
    platform::NullRenderer renderer{{1280, 720}};
};

TEST_F(WorldViewTest, DrawsEveryKindOfObjectInstancedOneDrawPerMesh)
{
    drovenne::MapController& map = runner.Session().Map();
    drovenne::WorldView view(runner.Session().Context(), renderer, *models, map);
    const platform::FrameStats stats = DrawFrame(view);
    const platform::FrameDraws& frame = renderer.LastFrame();

    // One submission per mesh and transparency: no mesh appears twice among the opaque draws.
    for (std::size_t i = 0; i < frame.opaque.size(); ++i) {
        // Starting at i + 1 compares each pair once and no draw with itself.
        for (std::size_t j = i + 1; j < frame.opaque.size(); ++j) {
            EXPECT_NE(frame.opaque[i].mesh, frame.opaque[j].mesh) << "draws " << i << " and " << j;
        }
    }
    // Three houses of one mesh, for example, are three instances in one draw; equal numbers would
    // mean that nothing was shared.
    EXPECT_GT(stats.meshInstances, stats.meshDraws); // repeated objects share their draws
    // A busy map: scenery, wires and each model's colours are joined.
    EXPECT_LE(stats.drawCalls, 100);
    EXPECT_EQ(view.SceneryBuilds(), 1u);
    EXPECT_EQ(view.WireBuilds(), 1u);
    // Cost tiles carry their coin and "x" label.
    bool hasLabel = false;
    for (const platform::UiDraw& item : frame.ui) {
        if (const auto* text = std::get_if<platform::TextDraw>(&item)) {
            // Searching backwards from position 0 can only match at the very start, so "x2" counts
            // as a label and "2x" does not.
            hasLabel = hasLabel || text->text.rfind("x", 0) == 0;
        }
    }
    // Compared both ways: with cost tiles a label must be there, and without them there must be
    // none, so the check holds whichever the recorded game has.
    EXPECT_EQ(hasLabel, !map.CostMultipliers().empty());
}

TEST_F(WorldViewTest, SteadyFramesAllocateNothingAndUploadNothing)
{
    drovenne::WorldView view(runner.Session().Context(), renderer, *models, runner.Session().Map());
    // The warm-up lets lists grow to their working size and the first builds happen. From here on
    // the session is not stepped, so the frames measured below differ in nothing.
    for (int frame = 0; frame < 30; ++frame) {
        DrawFrame(view);
    }
    const std::size_t sceneryBuilds = view.SceneryBuilds();
    const std::size_t wireBuilds = view.WireBuilds();
    const std::size_t meshes = renderer.MeshCount();
    const auto settings =
        drovenne::WorldView::Settings(environment, drovenne::MapCamera::Fit(renderer.DrawableSize(), 0.1F));
    // The whole frame, the renderer's lists and the recorded copy included.
    for (int frame = 0; frame < 5; ++frame) {
        // The count is cleared before counting starts, and counting stops before the expectation,
        // so that an allocation by the test framework is not blamed on the frame.
        allocations = 0;
        isCounting = true;
        renderer.BeginFrame(settings);
        view.Draw(settings, environment);
        renderer.EndFrame();
        isCounting = false;
        EXPECT_EQ(allocations, 0) << "frame " << frame;
    }
    EXPECT_EQ(view.SceneryBuilds(), sceneryBuilds);
    EXPECT_EQ(view.WireBuilds(), wireBuilds);
    EXPECT_EQ(renderer.MeshCount(), meshes);
}

TEST_F(WorldViewTest, WiresAreJoinedAgainOnlyWhenTheNetworkChanges)
{
    drovenne::MapController& map = runner.Session().Map();
    drovenne::WorldView view(runner.Session().Context(), renderer, *models, map);
    DrawFrame(view);
    // A second frame with the same network must leave the count at one.
    DrawFrame(view);
    ASSERT_EQ(view.WireBuilds(), 1u);
    drovenne::Connection* connection = nullptr;
    for (drovenne::ConnectedStations* station : map.NetworkStations()) {
        const drovenne::ConnectionNode* node = station->StationConnectionNode();
        for (const drovenne::ConnectionNode* other : node->GetConnectionsKeys()) {
            // Keeps the first connection found; the loops run on but no longer replace it.
            connection = connection != nullptr ? connection : node->Connections(*other);
        }
    }
    ASSERT_NE(connection, nullptr) << "the late game has no connection";
    const int drawsBefore = renderer.LastFrameStats().meshDraws;
    // Hiding one wire is the change of network: the next frame must join the wires again, taking
    // the count from 1 to 2, and the frame after that must not.
    connection->Wire().SetActive(false);
    DrawFrame(view);
    EXPECT_EQ(view.WireBuilds(), 2u);
    EXPECT_EQ(renderer.LastFrameStats().meshDraws, drawsBefore); // still one draw for every wire
    DrawFrame(view);
    EXPECT_EQ(view.WireBuilds(), 2u);
    EXPECT_EQ(view.SceneryBuilds(), 1u); // the scenery did not change with the network
}

TEST_F(WorldViewTest, DrawsTheAirplaneWhereTheMapFliesIt)
{
    runner.Execute({{"cmd", "start"}, {"level", "Tokyo"}}, 1);
    // Fetched after the start command, so that it is Tokyo's map that is read.
    const drovenne::MapController& map = runner.Session().Map();
    const drovenne::Decoration* airport = nullptr;
    for (const drovenne::Decoration* decoration : map.Decorations()) {
        if (decoration->Airplane() != nullptr && decoration->IsActive()) {
            airport = decoration;
        }
    }
    ASSERT_NE(airport, nullptr) << "Tokyo has an airport";
    drovenne::WorldView view(runner.Session().Context(), renderer, *models, map);
    const float before = airport->Airplane()->CurrentT();
    // Ten steps of a sixtieth, about 0.17 s of flight.
    for (int frame = 0; frame < 10; ++frame) {
        DrawFrame(view);
    }
    const float flown = airport->Airplane()->CurrentT();
    EXPECT_GT(flown, before);
    // Drawing alone moves nothing.
    const auto settings =
        drovenne::WorldView::Settings(environment, drovenne::MapCamera::Fit(renderer.DrawableSize(), 0.1F));
    // DrawFrame would step the session as well, so the frame is drawn by hand here.
    for (int frame = 0; frame < 10; ++frame) {
        renderer.BeginFrame(settings);
        view.Draw(settings, environment);
        renderer.EndFrame();
    }
    // Exact equality is meant: a value nobody writes to does not change even in its last bit.
    EXPECT_EQ(airport->Airplane()->CurrentT(), flown);
    const glm::vec3 at = airport->Airplane()->Object().WorldPosition();
    bool isDrawn = false;
    const platform::FrameDraws& frame = renderer.LastFrame();
    for (const platform::MeshInstance& instance : frame.instances) {
        // The fourth column of a transform is its translation, so this looks for an instance
        // placed at the airplane's own position, which has not moved since the last drawing.
        isDrawn = isDrawn || glm::length(glm::vec3(instance.transform[3]) - at) < 1e-4F;
    }
    EXPECT_TRUE(isDrawn) << "nothing drawn where the airplane is";
}

// The colours drawn within a station's footprint this frame.
std::vector<glm::vec4> ColoursAt(const platform::FrameDraws& frame, glm::vec3 at)
{
    std::vector<glm::vec4> colours;
    for (const platform::MeshInstance& instance : frame.instances) {
        const glm::vec3 position(instance.transform[3]);
        // Height is left out, so what lies on the ground and what stands above it both count. An
        // instance is judged by its origin, not its vertices: one offset by 0.2 in x and z is 0.28
        // away and counts, one offset by 0.3 and 0.1 is 0.32 away and does not.
        if (glm::length(glm::vec2(position.x - at.x, position.z - at.z)) < 0.3F) {
            colours.push_back(instance.material.baseColour);
        }
    }
    return colours;
}

long CountNear(const std::vector<glm::vec4>& colours, glm::vec4 colour, float distance)
{
    // Alpha is ignored. A distance of 1e-3 asks for the same colour but for rounding, 0.3 for a
    // similar one: (0.9, 0.2, 0.1) is about 0.24 from (1, 0, 0), so it passes the second and not
    // the first.
    return std::count_if(colours.begin(), colours.end(),
        [&](glm::vec4 c) { return glm::length(glm::vec3(c) - glm::vec3(colour)) < distance; });
}

TEST_F(WorldViewTest, ValidAndInvalidPlacementsLookApartForEveryKind)
{
    runner.Execute({{"cmd", "start"}, {"level", "Paris"}}, 1);
    runner.Execute({{"cmd", "advance"}, {"seconds", 4.0}}, 2);
    drovenne::MapController& map = runner.Session().Map();
    drovenne::WorldView view(runner.Session().Context(), renderer, *models, map);
    const glm::vec3 onWarehouse = map.Warehouse().Position();
    const glm::vec3 nearby = onWarehouse + glm::vec3(1.5F, 0.0F, 0.0F);
    const glm::vec4 red = drovenne::RuntimeData::Red();
    const glm::vec4 turquoise = drovenne::RuntimeData::Turquoise();
    // The cast relies on the kinds being numbered from 0 without gaps.
    for (int k = 0; k < drovenne::EnumCount<drovenne::DestinationPackageType>(); ++k) {
        const auto kind = static_cast<drovenne::DestinationPackageType>(k);
        const glm::vec4 kindColour = drovenne::RuntimeData::MapData().GetDestinationPackageConfig(kind)->baseColor;
        for (const bool isValid : {true, false}) {
            SCOPED_TRACE(std::string(drovenne::EnumName(kind)) + (isValid ? " valid" : " invalid"));
            // The warehouse's own position is taken, which makes the placement invalid; 1.5 units
            // beside it must be free in Paris.
            map.DestinationPointerDown(kind, isValid ? nearby : onWarehouse);
            const drovenne::Station* station = map.CurrentStation();
            ASSERT_NE(station, nullptr);
            // Confirms that the map judged the spot as intended before any colour is looked at;
            // otherwise a blocked nearby spot would read as a drawing error.
            ASSERT_EQ(station->BoundaryIndicatorMaterial() == drovenne::BoundaryMaterial::Invalid, !isValid);
            for (int frame = 0; frame < 30; ++frame) {
                DrawFrame(view);
            }
            std::vector<glm::vec4> colours = ColoursAt(renderer.LastFrame(), station->Position());
            // The building keeps its kind's colour, whatever that is.
            ASSERT_GT(CountNear(colours, kindColour, 1e-3F), 0);
            // Without this a kind that is itself reddish or turquoise would be counted among the
            // marks of the placement.
            std::erase_if(colours, [&](glm::vec4 c) { return glm::length(c - kindColour) < 1e-3F; });
            if (isValid) {
                // What must be absent is sought with the wide distance, so that not even a similar
                // shade gets by, and what must be present with the narrow one.
                EXPECT_EQ(CountNear(colours, red, 0.3F), 0) << "something reddish marks a valid spot";
                EXPECT_EQ(CountNear(colours, turquoise, 1e-3F), 1) << "the valid outline";
            } else {
                EXPECT_GE(CountNear(colours, red, 1e-3F), 3) << "a red outline and the two bars of a cross";
                EXPECT_EQ(CountNear(colours, turquoise, 0.3F), 0);
            }
            // The placement is ended before the next begins, with half a second of frames in
            // between.
            map.DestinationConfirmButtonsClick(false, false);
            for (int frame = 0; frame < 30; ++frame) {
                DrawFrame(view);
            }
        }
    }
}

TEST_F(WorldViewTest, FullStationsWearTheirOwnHaloColourNotAnAlarm)
{
    drovenne::MapController& map = runner.Session().Map();
    drovenne::WorldView view(runner.Session().Context(), renderer, *models, map);
    DrawFrame(view);
    int haloed = 0;
    for (const platform::SceneObject* child : map.Root().Children()) {
        const auto* station = dynamic_cast<const drovenne::ConnectedStations*>(child);
        // Children that are not stations come out of the cast as null and are passed over, as are
        // stations with room left or a hidden halo.
        if (station == nullptr || !station->IsMaxConnections() || !station->Halo().IsActiveInHierarchy()) {
            continue;
        }
        ++haloed;
        const std::vector<glm::vec4> colours = ColoursAt(renderer.LastFrame(), station->Position());
        EXPECT_EQ(CountNear(colours, drovenne::RuntimeData::Red(), 1e-3F), 0) << child->name;
        const glm::vec4 own = station->HaloColour();
        EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [&](glm::vec4 c) {
            // The halo is see-through, so an opaque part of the building in the same colour does
            // not pass for it.
            return glm::length(glm::vec3(c) - glm::vec3(own)) < 1e-3F && c.a < 1.0F;
        })) << child->name;
    }
    // Without a full station the loop would check nothing and the test would pass empty.
    EXPECT_GT(haloed, 0) << "the late game has full stations";
}

TEST_F(WorldViewTest, WiresReachTheStationsTheyJoin)
{
    // The nearest the wire comes to a station's centre, on the ground and square like a footprint.
    const auto nearest = [](const platform::MeshData& mesh, const glm::mat4& toWorld, glm::vec3 at) {
        // A mesh without vertices returns this huge distance and so fails the limit below.
        float best = 1e9F;
        for (const glm::vec3 vertex : mesh.vertices) {
            const glm::vec3 p(toWorld * glm::vec4(vertex, 1.0F));
            // The larger of the two offsets gives a square distance: a vertex 0.3 off in x and 0.1
            // in z is 0.3 away. The vertices are in the wire's own space, hence the matrix above.
            best = std::min(best, std::max(std::abs(p.x - at.x), std::abs(p.z - at.z)));
        }
        return best;
    };
    // Under the building, however small its model: within a quarter of the
    // smallest footprint of the centre.
    const float reach = 0.25F * drovenne::MapCamera::GridStep *
        static_cast<float>(drovenne::RuntimeData::MapData().DcDestinationSize());
    int wires = 0;
    for (const platform::SceneObject* child : runner.Session().Map().Root().Children()) {
        const auto* station = dynamic_cast<const drovenne::ConnectedStations*>(child);
        if (station == nullptr || !station->IsActiveInHierarchy() || station->StationConnectionNode() == nullptr) {
            continue;
        }
        const drovenne::ConnectionNode& node = *station->StationConnectionNode();
        for (const drovenne::ConnectionNode* other : node.GetConnectionsKeys()) {
            const drovenne::Connection* connection = node.Connections(*other);
            // Taken only from its start node, so a connection listed by both its ends is counted
            // once.
            if (connection == nullptr || connection->StartNode() != &node) {
                continue;
            }
            ++wires;
            const drovenne::Wire& wire = connection->Wire();
            for (const drovenne::ConnectedStations* end : {connection->StartStation(), connection->EndStation()}) {
                EXPECT_LE(nearest(wire.Mesh(), wire.WorldMatrix(), end->Position()), reach)
                    << child->name << " to " << connection->EndStation()->name;
            }
        }
    }
    EXPECT_GT(wires, 10);
}

TEST(MapCamera, FitsTheWholeMapBelowTheBandInAnyShape)
{
    for (const glm::ivec2 size :
        {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(3840, 2160), glm::ivec2(800, 800)}) {
        const platform::OrthoCamera camera = drovenne::MapCamera::Fit(size, 0.1F);
        // Both sides are cast before dividing, as whole numbers would give 1 for 1280 by 720 and 0
        // for 720 by 1280.
        const glm::mat4 viewProjection = camera.ViewProjection(static_cast<float>(size.x) / static_cast<float>(size.y));
        // The map's corners lie on the axes, 16 units from the centre; the last two points are 0.3
        // below the ground, for the edge seen under the near corners.
        for (const glm::vec3 corner : {glm::vec3(16, 0, 0), glm::vec3(-16, 0, 0), glm::vec3(0, 0, 16),
                 glm::vec3(0, 0, -16), glm::vec3(16, -0.3F, 0), glm::vec3(0, -0.3F, 16)}) {
            // The camera is orthographic, so w stays 1 and the clip coordinates need no division.
            const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0F);
            EXPECT_LE(std::abs(clip.x), 1.0F) << size.x << "x" << size.y;
            EXPECT_GE(clip.y, -1.0F) << size.x << "x" << size.y;
            // Clip space is 2 high, from -1 to 1, so a band of a tenth takes 0.2 and the map must
            // end at 0.8; at 720 pixels that leaves the top 72 free.
            EXPECT_LE(clip.y, 1.0F - 2.0F * 0.1F) << size.x << "x" << size.y; // below the band
        }
    }
}

} // namespace
