/*
 * Loads a small folder of JSON model files through ModelLibrary::Load and checks both the result
 * and the exact text of each refusal. The ModelFiles fixture writes a palette, a components file
 * and a file for each model group before every test, so the folder starts out loadable. A test
 * then overwrites, adds or removes a file and compares what LoadError gives back. The expected
 * text is built from File, which names the file, then the place inside the JSON and the problem.
 * The library reports one problem at a time, so a test with several steps has to mend the earlier
 * fault before it can reach the next.
 */
#include "data/DataError.h"
#include "support/TempDir.h"
#include "view/models/ModelGroups.h"
#include "view/models/ModelLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// A list of primitives, which is what both a model and a component hold, so the same text serves
// in either place. Its colour has to stay in the palette that SetUp writes.
constexpr const char* validBox = R"([{"shape": "box", "size": [0.2, 0.2, 0.2], "colour": "paint"}])";

// A small valid model folder; each case replaces one file or one model.
class ModelFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir_ / "models");
        Write("palette.json", R"({"colours": {"paint": [0.5, 0.5, 0.5, 1]}})");
        // The std::string is needed because two character pointers cannot be joined with +.
        Write("components.json", std::string(R"({"components": {"dot": )") + validBox + "}}");
        for (const auto& group : drovenne::ModelGroups()) {
            WriteGroup(group.name, {});
        }
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before a later Load opens the file.
    void Write(const std::string& file, const std::string& text) const
    {
        std::ofstream(dir_ / "models" / file) << text;
    }

    // The group's file with every model a plain box, except those given.
    void WriteGroup(const std::string& name, const std::map<std::string, std::string>& replaced) const
    {
        // The name has to be one of ModelGroups, as the entry found is used without a check for
        // the end.
        const auto& groups = drovenne::ModelGroups();
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.name == name; });
        std::string text = R"({"models": {)";
        std::map<std::string, std::string> models;
        for (const auto& model : group->models) {
            models[model] = validBox;
        }
        // An empty list takes the model out of the file, and other text replaces its box. A name
        // the group does not know is added, which is how a test gets a surplus model into the
        // file.
        for (const auto& [model, list] : replaced) {
            if (list.empty()) {
                models.erase(model);
            } else {
                models[model] = list;
            }
        }
        // Puts the comma before every entry but the first, since JSON allows none after the last:
        // "A": [...], "B": [...].
        bool first = true;
        for (const auto& [model, list] : models) {
            text += (first ? "\"" : ", \"") + model + "\": " + list;
            first = false;
        }
        Write(name + ".json", text + "}}");
    }

    std::string LoadError() const
    {
        // Only a DataError becomes text. Another exception leaves this method and fails the test,
        // so it cannot pass for a refusal.
        try {
            drovenne::ModelLibrary::Load(dir_);
        } catch (const drovenne::DataError& error) {
            return error.what();
        }
        return "no error";
    }

    // Builds the path from dir_ as Load is given it, because the messages are compared in full,
    // path included.
    std::string File(const std::string& name) const { return (dir_ / "models" / name).string(); }

    // Has to stay above dir_: members are initialised in the order they are declared, and dir_
    // refers to the path that temp_ gives.
    testsupport::TempDir temp_;
    const fs::path& dir_ = temp_.Path();
};

} // namespace

TEST_F(ModelFiles, TheSmallFolderLoads)
{
    // The untouched folder has to load first, or the refusals in the other tests could come from
    // the fixture itself.
    EXPECT_EQ(LoadError(), "no error");
    WriteGroup("destinations", {{"House1", R"([{"use": "dot", "position": [0, 0.1, 0], "scale": 2,
        "repeat": {"count": 3, "offset": [0.3, 0, 0]}}])"}});
    const auto library = drovenne::ModelLibrary::Load(dir_);
    const auto& house = library.Destination(drovenne::DestinationPackageType::House1);
    // The three copies share one colour, so they are joined into a single part.
    ASSERT_EQ(house.parts.size(), 1u);
    // A box has 6 faces with 4 vertices of their own, which makes 24, and the repeat makes 3
    // boxes: 72 in all.
    EXPECT_EQ(house.parts[0].mesh.vertices.size(), 3u * 24u);
    EXPECT_EQ(house.parts[0].baseColour, glm::vec4(0.5F, 0.5F, 0.5F, 1.0F));
}

TEST_F(ModelFiles, BadModelsAreRefusedWithTheirPlace)
{
    const std::string shapes = "box, gable, wedge, sawtooth, pyramid, cylinder, cone, sphere, dome, ring, arch";
    // Each message is a path into the JSON, then the problem; the 0 in it is the primitive's index
    // in the list. Two opening cases show the limits: [1, 0.6] is as wide as its arch of width 1,
    // and [0.6, 0.2] is lower than 0.3, half its width.
    const struct {
        const char* model; // the replacement list for House1
        std::string message; // after "<file>: "
    } cases[] = {
        {R"([{"shape": "blob", "colour": "paint"}])",
            "/models/House1/0/shape: unknown shape \"blob\"; shapes: " + shapes},
        {R"([{"size": [1, 1, 1], "colour": "paint"}])", "/models/House1/0/shape: missing required member"},
        {R"([{"shape": "box", "size": [1, 1, 1], "radius": 2, "colour": "paint"}])",
            "/models/House1/0/radius: unknown member"},
        {R"([{"shape": "box", "size": "big", "colour": "paint"}])",
            "/models/House1/0/size: expected an array of 3 numbers"},
        {R"([{"shape": "box", "size": [1, 0, 1], "colour": "paint"}])",
            "/models/House1/0/size: every part must be above 0"},
        {R"([{"shape": "box", "size": [1, 1, 1], "position": [0, 1], "colour": "paint"}])",
            "/models/House1/0/position: expected an array of 3 numbers"},
        {R"([{"shape": "box", "size": [1, 1, 1], "rotation": "left", "colour": "paint"}])",
            "/models/House1/0/rotation: expected a number"},
        {R"([{"shape": "box", "size": [1, 1, 1], "colour": "pink"}])",
            "/models/House1/0/colour: unknown colour \"pink\""},
        {R"([{"shape": "box", "size": [1, 1, 1], "colour": [1, 0, 2, 1]}])",
            "/models/House1/0/colour: every channel must be from 0 to 1"},
        {R"([{"shape": "box", "size": [1, 1, 1], "colour": 3}])",
            "/models/House1/0/colour: expected a palette colour, \"kind\" or an array of 4 numbers"},
        {R"([{"shape": "box", "size": [1, 1, 1], "colour": "kind", "emission": "kind"}])",
            "/models/House1/0/emission: only a base colour can be \"kind\""},
        {R"([{"shape": "cone", "radius": 1, "height": 1, "segments": 2, "colour": "paint"}])",
            "/models/House1/0/segments: must be from 3 to 64"},
        {R"([{"shape": "ring", "radius": 1, "thickness": 1, "colour": "paint"}])",
            "/models/House1/0/thickness: must be below the radius"},
        {R"([{"shape": "arch", "size": [1, 1, 1], "opening": [1, 0.6], "colour": "paint"}])",
            "/models/House1/0/opening: must be narrower and lower than the arch"},
        {R"([{"shape": "arch", "size": [1, 1, 1], "opening": [0.6, 0.2], "colour": "paint"}])",
            "/models/House1/0/opening: must be at least half as high as it is wide"},
        {R"([{"shape": "pyramid", "size": [1, 1, 1], "top": 1.5, "colour": "paint"}])",
            "/models/House1/0/top: must be from 0 to 1"},
        {R"([{"shape": "box", "size": [1, 1, 1], "colour": "paint", "repeat": {"count": 0}}])",
            "/models/House1/0/repeat/count: must be from 1 to 64"},
        {R"([{"shape": "box", "size": [1, 1, 1], "colour": "paint", "repeat": {"count": 2, "step": 1}}])",
            "/models/House1/0/repeat/step: unknown member"},
        {R"([{"use": "oak"}])", "/models/House1/0/use: unknown component \"oak\""},
        {R"([{"use": "dot", "colour": "paint"}])", "/models/House1/0/colour: unknown member"},
        {R"([{"use": "dot", "scale": -1}])", "/models/House1/0/scale: must be above 0"},
        {R"([])", "/models/House1: needs at least one primitive"},
        {R"({"shape": "box"})", "/models/House1: expected an array of primitives"},
        {R"([3])", "/models/House1/0: expected an object"},
    };
    for (const auto& c : cases) {
        // Writes the group anew, so nothing of the case before is left over.
        WriteGroup("destinations", {{"House1", c.model}});
        EXPECT_EQ(LoadError(), File("destinations.json") + ": " + c.message) << c.model;
    }
}

TEST_F(ModelFiles, EachGroupHoldsExactlyItsModels)
{
    // House3 comes on top of the full set, so the surplus name is the only thing wrong.
    WriteGroup("destinations", {{"House3", validBox}});
    EXPECT_EQ(LoadError(), File("destinations.json") + ": /models/House3: unknown model \"House3\" for destinations");
    // The empty text removes Factory and leaves the others in place.
    WriteGroup("destinations", {{"Factory", ""}});
    EXPECT_EQ(LoadError(), File("destinations.json") + ": /models: missing model \"Factory\"");
    // Written directly, because WriteGroup cannot add a member beside "models". The empty list
    // also lacks every model, yet the surplus member is what gets reported, so it is checked
    // first.
    Write("destinations.json", R"({"models": {}, "extra": 1})");
    EXPECT_EQ(LoadError(), File("destinations.json") + ": /extra: unknown member");
    fs::remove(dir_ / "models" / "destinations.json");
    EXPECT_EQ(LoadError(), File("destinations.json") + ": /: cannot open the file");
}

TEST_F(ModelFiles, PaletteComponentsAndStrayFilesAreChecked)
{
    // This file has no "dot" of its own, but the message is about the nesting: a component may not
    // use another whether or not the name exists.
    Write("components.json", R"({"components": {"a": [{"use": "dot"}]}})");
    EXPECT_EQ(LoadError(), File("components.json") + ": /components/a/0/use: a component cannot use another component");
    // Mends the components file, so that the palette is the next thing to be refused.
    Write("components.json", R"({"components": {}})");
    Write("palette.json", R"({"colours": {"kind": [1, 1, 1, 1]}})");
    EXPECT_EQ(LoadError(),
        File("palette.json") +
            ": /colours/kind: \"kind\" is the destination kind's colour and cannot be a palette name");
    Write("palette.json", R"({"colours": {"paint": "grey"}})");
    EXPECT_EQ(LoadError(), File("palette.json") + ": /colours/paint: unknown colour \"grey\"");
    // Restores the palette, which leaves the stray file as the only fault.
    Write("palette.json", R"({"colours": {"paint": [0.5, 0.5, 0.5, 1]}})");
    // One letter short of "destinations.json", which is still there and valid. The folder is
    // searched for files that belong to no group, so a misspelt name is refused and not passed
    // over.
    Write("destination.json", "{}");
    EXPECT_EQ(LoadError(), File("destination.json") + ": /: not a model file; expected palette, components or a group");
}
