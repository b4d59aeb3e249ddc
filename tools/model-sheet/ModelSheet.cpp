// Draws every model of the library in a grid, each in its own cell seen by
// the map camera and fitted to the cell, with its name underneath.
//
// usage: drovenne-model-sheet <asset folder> <output.png>

#include "data/DataError.h"
#include "data/GameDataLoader.h"
#include "platform/render/Image.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "view/models/ModelLibrary.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int cellSize = 200;
constexpr int columns = 10;
// Added to the window's height below the square for the model, so a cell is 200 by 222 pixels as
// requested.
constexpr int labelHeight = 22;
constexpr glm::vec4 background{0.86F, 0.89F, 0.82F, 1.0F};

// The colour each kind-coloured part takes: a destination its own kind's,
// anything else (parcels) the colours of the kinds in turn.
glm::vec4 KindColourFor(const drovenne::MapData& mapData, const std::string& name, std::size_t index)
{
    const std::string prefix = "destinations/";
    if (name.starts_with(prefix)) {
        // "destinations/House1" is looked up as House1. A name that does not parse, or a kind
        // without a config, falls through to the turn-taking below.
        if (const auto type = drovenne::ParseEnum<drovenne::DestinationPackageType>(name.substr(prefix.size()))) {
            if (const auto* config = mapData.GetDestinationPackageConfig(*type)) {
                return config->baseColor;
            }
        }
    }
    const auto& configs = mapData.destinationPackageConfigs;
    // Stepping by 5 gives neighbours on the sheet kinds that are apart in the list: of 12 kinds,
    // models 3 and 4 take numbers 3 and 8. White stands in when there are no kinds.
    return configs.empty() ? glm::vec4(1.0F) : configs[(index * 5) % configs.size()].baseColor;
}

// Half the view height that shows the whole model, and the point to look at.
platform::OrthoCamera FitCamera(const drovenne::Model& model, float aspect)
{
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const auto& part : model.parts) {
        for (const auto& vertex : part.mesh.vertices) {
            low = glm::min(low, vertex);
            high = glm::max(high, vertex);
        }
    }
    platform::OrthoCamera camera;
    // Set before View() is called, as the reach below is measured from the middle of the picture
    // and the target has to lie there.
    camera.target = (low + high) * 0.5F;
    camera.distance = 40.0F;
    const glm::mat4 view = camera.View();
    glm::vec2 reach(0.0F);
    // The three bits of the counter pick low or high for x, y and z: corner 5 is high x, low y,
    // high z. The corners of the box enclose every vertex, so the fit may be a little loose but
    // cuts nothing off.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        const glm::vec4 seen = view * glm::vec4(p, 1.0F);
        reach = glm::max(reach, glm::abs(glm::vec2(seen)));
    }
    // The width counts in units of height, so it is divided by the aspect: a reach of 2 across and
    // 1 up in a square view needs 2. The factor leaves a margin of 8 percent.
    camera.size = std::max(reach.y, reach.x / aspect) * 1.08F;
    return camera;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <asset folder> <output.png>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path assetDir = argv[1];
    drovenne::ModelLibrary library;
    drovenne::MapData mapData;
    // The data is loaded before a window is opened, so a bad file is reported without a display.
    try {
        library = drovenne::ModelLibrary::Load(assetDir);
        mapData = drovenne::LoadMapData(assetDir / "data" / "MapData.json");
    } catch (const drovenne::DataError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    platform::WindowOptions options;
    options.title = "Drovenne models";
    options.size = {cellSize, cellSize + labelHeight};
    options.vsync = false;
    platform::WindowFailure failure;
    const auto window = platform::GameWindow::Open(options, failure);
    if (window == nullptr) {
        std::fprintf(stderr, "cannot open a window: %s\n", failure.message.c_str());
        return 1;
    }
    platform::GlRenderer renderer(*window);
    if (!renderer.IsReady()) {
        std::fprintf(stderr, "the renderer did not start\n");
        return 1;
    }

    const auto& models = library.All();
    // Taken from the renderer and not from cellSize, since the drawable can have more pixels than
    // the window asked for.
    const glm::ivec2 cell = renderer.DrawableSize();
    // Rounds up, so 41 models take 5 rows.
    const int rows = static_cast<int>((models.size() + columns - 1) / columns);
    platform::Image sheet;
    sheet.width = cell.x * columns;
    sheet.height = cell.y * rows;
    // The cast comes first, so that the product is worked out in std::size_t and not in int.
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 4);
    // Fills the whole sheet, as the cells after the last model are never drawn. The index modulo 4
    // is the channel: red, green, blue, alpha.
    for (std::size_t i = 0; i < sheet.rgba.size(); ++i) {
        sheet.rgba[i] = static_cast<std::uint8_t>(std::lround(background[static_cast<glm::length_t>(i % 4)] * 255.0F));
    }

    platform::TextStyle label;
    label.pixelSize = 13.0F;
    label.colour = {0.2F, 0.22F, 0.25F, 1.0F};
    for (std::size_t i = 0; i < models.size(); ++i) {
        const drovenne::Model& model = models[i];
        // Kept in the order of the model's parts, so that one index serves both when drawing.
        std::vector<platform::MeshHandle> meshes;
        for (const auto& part : model.parts) {
            meshes.push_back(renderer.UploadMesh(part.mesh));
        }
        platform::SceneSettings scene;
        scene.clearColour = background;
        // The model fills the cell above the label strip.
        const float modelHeight = static_cast<float>(cell.y - labelHeight);
        scene.camera = FitCamera(model, static_cast<float>(cell.x) / modelHeight);
        // The camera's size is half the view height, so twice the size spans the pixels above the
        // label.
        const float worldPerPixel = 2.0F * scene.camera.size / modelHeight;
        // Widens the view to the whole cell at the same scale. A size of 1 over 200 pixels is 0.01
        // per pixel, and 222 pixels then need 1.11.
        scene.camera.size = worldPerPixel * static_cast<float>(cell.y) * 0.5F;
        // The second column of the inverse view matrix is the camera's up direction in the world.
        const glm::vec3 screenUp(glm::inverse(scene.camera.View())[1]);
        // Lowering the target by half the label strip raises the model by as much, which centres
        // it in the space above the label.
        scene.camera.target -= screenUp * (worldPerPixel * labelHeight * 0.5F);
        renderer.BeginFrame(scene);
        for (std::size_t p = 0; p < model.parts.size(); ++p) {
            const auto& part = model.parts[p];
            platform::Material material;
            material.baseColour = part.isKindColoured ? KindColourFor(mapData, model.name, i) : part.baseColour;
            // The alpha is the strength of the glow and is multiplied in here, as the material
            // takes three channels.
            material.nightEmission = glm::vec3(part.nightEmission) * part.nightEmission.a;
            renderer.DrawMesh(meshes[p], glm::mat4(1.0F), material);
        }
        // Keeps what follows the slash. Without a slash, find gives npos, and adding 1 wraps it to
        // 0, so the whole name stays.
        const std::string name = model.name.substr(model.name.find('/') + 1);
        const glm::vec2 size = renderer.MeasureText(name, label);
        renderer.DrawText(
            name, {(static_cast<float>(cell.x) - size.x) * 0.5F, static_cast<float>(cell.y) - size.y - 4}, label);
        renderer.EndFrame();
        const platform::Image frame = renderer.ReadFrame();
        // Model 23 goes to column 3 of row 2, counted from 0.
        const int left = static_cast<int>(i % columns) * cell.x;
        const int top = static_cast<int>(i / columns) * cell.y;
        // Copied row by row, because a row of the sheet is ten cells wide and the frame's rows do
        // not follow each other in it. The frame has to be as large as the cell.
        for (int y = 0; y < frame.height; ++y) {
            std::copy_n(frame.rgba.begin() + static_cast<std::ptrdiff_t>(y) * frame.width * 4, frame.width * 4,
                sheet.rgba.begin() + (static_cast<std::ptrdiff_t>(top + y) * sheet.width + left) * 4);
        }
        // Released after each model, so the sheet never needs more than one model's meshes at a
        // time.
        for (const auto mesh : meshes) {
            renderer.ReleaseMesh(mesh);
        }
    }
    std::string error;
    if (!platform::WritePng(sheet, argv[2], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%zu models drawn into %s\n", models.size(), argv[2]);
    return 0;
}
