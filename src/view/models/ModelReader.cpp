/*
 * Turns the palette, component and group JSON files into checked descriptions with colours
 * resolved and repeats written out as separate primitives. A list goes through ReadPrimitiveList,
 * which sends an entry to ReadUse or ReadPrimitive; both read a placement and a repeat, then
 * append one primitive per copy to a shared output vector. Components are expanded the same way,
 * so a model that uses one copies finished primitives. The palette must be read before the
 * components, and both before a group. Reading stops at the first fault, reported with its place
 * in the JSON.
 */
#include "view/models/ModelReader.h"

#include "data/JsonRead.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace drovenne {
namespace json_read {
namespace {

// A member taken as it is, for values whose reading needs more than the
// value itself (palette names, components).
struct RawValue {
    // Starts as null, which is how the readers below recognise an optional member that was not
    // given.
    nlohmann::json value;
};

// Lives in the same namespace as RawValue so that argument-dependent lookup finds it from
// json_read's templates.
void Read(const nlohmann::json& value, const Location&, RawValue& out) { out.value = value; }

} // namespace
} // namespace json_read

namespace {

using json_read::Location;
using json_read::ObjectReader;
using json_read::RawValue;

constexpr int maxCopies = 64;
// Repeats multiply (a repeated component of repeated primitives): the
// product is bounded, far above the largest shipped model (58).
constexpr std::size_t maxPrimitives = 1024;

// Fails at the entry when its copies would take the list past the bound.
void RequireRoom(const ObjectReader& r, std::size_t listSize, std::size_t copies, std::size_t perCopy)
{
    // Clamping listSize keeps the unsigned subtraction from wrapping. With 1000 primitives listed,
    // 24 places are left: 4 copies of 6 fit, 5 copies of 5 do not.
    if (copies * perCopy > maxPrimitives - std::min(listSize, maxPrimitives)) {
        r.At().Fail("more than " + std::to_string(maxPrimitives) + " primitives in one model, repeats counted");
    }
}

std::string ShapeList()
{
    std::string list;
    for (const std::string_view name : primitiveShapeNames) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

template <int N> glm::vec<N, float> ReadVector(const nlohmann::json& value, const Location& at)
{
    const std::string expected = "expected an array of " + std::to_string(N) + " numbers";
    if (!value.is_array() || value.size() != N) {
        at.Fail(expected);
    }
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
        // Checked here so that a wrong type is reported against the whole array, with the expected
        // length, and not against one element.
        if (!value[static_cast<std::size_t>(i)].is_number()) {
            at.Fail(expected);
        }
        json_read::Read(value[static_cast<std::size_t>(i)], at.Element(static_cast<std::size_t>(i)), out[i]);
    }
    return out;
}

// Leaves out untouched when the member is missing, so the caller's initial value is the default.
template <int N> void OptionalVector(ObjectReader& r, std::string_view name, glm::vec<N, float>& out)
{
    RawValue value;
    r.Optional(name, value);
    if (!value.value.is_null()) {
        out = ReadVector<N>(value.value, r.At().Member(name));
    }
}

// Sizes must be positive in every direction.
template <int N> void RequiredSize(ObjectReader& r, std::string_view name, glm::vec<N, float>& out)
{
    RawValue value;
    r.Required(name, value);
    out = ReadVector<N>(value.value, r.At().Member(name));
    for (int i = 0; i < N; ++i) {
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too. The other range checks on floats use the same form.
        if (!(out[i] > 0.0F)) {
            r.At().Member(name).Fail("every part must be above 0");
        }
    }
}

void CheckFraction(ObjectReader& r, std::string_view name, float value)
{
    if (!(value >= 0.0F && value <= 1.0F)) {
        r.At().Member(name).Fail("must be from 0 to 1");
    }
}

void RequiredPositive(ObjectReader& r, std::string_view name, float& out)
{
    r.Required(name, out);
    if (!(out > 0.0F)) {
        r.At().Member(name).Fail("must be above 0");
    }
}

// The check also runs on the default, so callers must set out to a positive value first.
void OptionalPositive(ObjectReader& r, std::string_view name, float& out)
{
    r.Optional(name, out);
    if (!(out > 0.0F)) {
        r.At().Member(name).Fail("must be above 0");
    }
}

// Both bounds are allowed, and the default already in out is checked against them as well.
void OptionalCount(ObjectReader& r, std::string_view name, int& out, int low, int high)
{
    r.Optional(name, out);
    if (out < low || out > high) {
        r.At().Member(name).Fail("must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
}

// When isKind is set, colour is just white and the flag carries the meaning.
struct ColourRef {
    glm::vec4 colour{1.0F};
    bool isKind = false;
};

ColourRef ReadColour(const nlohmann::json& value, const Location& at, const Palette& palette, bool allowKind)
{
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        // Tested before the palette lookup; ReadPalette refuses an entry of this name, so none can
        // be hidden by it.
        if (name == "kind") {
            if (!allowKind) {
                at.Fail("only a base colour can be \"kind\"");
            }
            return {glm::vec4(1.0F), true};
        }
        const auto found = palette.find(name);
        if (found == palette.end()) {
            at.Fail("unknown colour " + platform::QuotedText(name));
        }
        return {found->second, false};
    }
    const std::string expected = allowKind ? "expected a palette colour, \"kind\" or an array of 4 numbers"
                                           : "expected a palette colour or an array of 4 numbers";
    // The element types are tested before ReadVector so that the message names the other accepted
    // forms as well.
    if (!value.is_array() || value.size() != 4 ||
        !std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
        at.Fail(expected);
    }
    const glm::vec4 colour = ReadVector<4>(value, at);
    for (int i = 0; i < 4; ++i) {
        if (!(colour[i] >= 0.0F && colour[i] <= 1.0F)) {
            at.Fail("every channel must be from 0 to 1");
        }
    }
    return {colour, false};
}

// Where a primitive or component stands: moved, then turned about y, tilted
// about x and rolled about z, in that order read outwards.
glm::mat4 ReadPlacement(ObjectReader& r)
{
    glm::vec3 position(0.0F);
    float rotation = 0.0F;
    float tilt = 0.0F;
    float roll = 0.0F;
    OptionalVector<3>(r, "position", position);
    r.Optional("rotation", rotation);
    r.Optional("tilt", tilt);
    r.Optional("roll", roll);
    // GLM multiplies on the right, so a point is rolled, tilted, turned and then moved; the
    // position itself is not rotated. With position (2, 0, 0) and rotation 90, the point (0, 0, 1)
    // turns to (1, 0, 0) and lands on (3, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0F), position);
    m = glm::rotate(m, glm::radians(rotation), {0, 1, 0});
    m = glm::rotate(m, glm::radians(tilt), {1, 0, 0});
    return glm::rotate(m, glm::radians(roll), {0, 0, 1});
}

// Copies in a row, around the model's y axis or spun about their own anchor:
// copy i moves by i offsets, turns by i turns about the model's y axis, rolls
// by i rolls about its own z axis and is scaled by scale^i about its anchor.
struct Repeat {
    // The defaults describe a single copy that stays exactly at its placement, which is what an
    // entry without a repeat gets.
    int count = 1;
    glm::vec3 offset{0.0F};
    float turn = 0.0F;
    float roll = 0.0F;
    float scale = 1.0F;

    // Copy 0 is the placement itself, since all the steps are then zero and scale^0 is 1. With
    // turn 90, offset (0, 0.5, 0) and a placement at (0, 0, 2), copy 1 stands at (2, 0.5, 0) and
    // copy 2 at (0, 1, -2), like a winding stair.
    glm::mat4 Copy(int i, const glm::mat4& placement) const
    {
        const float k = static_cast<float>(i);
        glm::mat4 m = glm::rotate(glm::mat4(1.0F), glm::radians(turn * k), {0, 1, 0});
        // The offset is applied inside the turn, so a sideways offset swings round with it.
        m = glm::translate(m, offset * k) * placement;
        m = glm::rotate(m, glm::radians(roll * k), {0, 0, 1});
        // Scaling comes innermost, so copies shrink or grow in place without moving their anchors:
        // with scale 0.5, copy 2 is a quarter of the size.
        return glm::scale(m, glm::vec3(std::pow(scale, k)));
    }
};

Repeat ReadRepeat(ObjectReader& outer)
{
    Repeat repeat;
    RawValue value;
    outer.Optional("repeat", value);
    if (value.value.is_null()) {
        return repeat;
    }
    ObjectReader r(value.value, outer.At().Member("repeat"));
    r.Required("count", repeat.count);
    if (repeat.count < 1 || repeat.count > maxCopies) {
        r.At().Member("count").Fail("must be from 1 to " + std::to_string(maxCopies));
    }
    OptionalVector<3>(r, "offset", repeat.offset);
    r.Optional("turn", repeat.turn);
    r.Optional("roll", repeat.roll);
    OptionalPositive(r, "scale", repeat.scale);
    // Must follow the last read, because a member counts as known once it has been asked for.
    r.RejectUnknownMembers();
    return repeat;
}

// The members each shape takes; any other is an unknown member.
void ReadShape(ObjectReader& r, Primitive& p)
{
    // Defaults that depend on the shape or on another member are set just before the optional read
    // and replace those in Primitive.
    switch (p.shape) {
    case PrimitiveShape::Box:
    case PrimitiveShape::Gable:
    case PrimitiveShape::Wedge:
        RequiredSize<3>(r, "size", p.size);
        break;
    case PrimitiveShape::Sawtooth:
        RequiredSize<3>(r, "size", p.size);
        OptionalCount(r, "teeth", p.teeth, 1, 32);
        break;
    case PrimitiveShape::Pyramid:
        RequiredSize<3>(r, "size", p.size);
        r.Optional("top", p.top);
        CheckFraction(r, "top", p.top);
        break;
    case PrimitiveShape::Cylinder:
        RequiredPositive(r, "radius", p.radius);
        RequiredPositive(r, "height", p.height);
        // Without a topRadius the sides are straight; 0 is allowed and closes the top to a point.
        p.topRadius = p.radius;
        r.Optional("topRadius", p.topRadius);
        if (!(p.topRadius >= 0.0F)) {
            r.At().Member("topRadius").Fail("must be 0 or more");
        }
        p.segments = 12;
        OptionalCount(r, "segments", p.segments, 3, 64);
        break;
    case PrimitiveShape::Cone:
        RequiredPositive(r, "radius", p.radius);
        RequiredPositive(r, "height", p.height);
        p.segments = 12;
        OptionalCount(r, "segments", p.segments, 3, 64);
        break;
    case PrimitiveShape::Sphere:
    case PrimitiveShape::Dome:
        RequiredPositive(r, "radius", p.radius);
        // The default height makes a true sphere or half sphere: radius 0.5 gives 1.0 for a sphere
        // and 0.5 for a dome. Another height stretches or flattens it.
        p.height = p.shape == PrimitiveShape::Sphere ? p.radius * 2.0F : p.radius;
        OptionalPositive(r, "height", p.height);
        p.segments = 12;
        OptionalCount(r, "segments", p.segments, 3, 64);
        p.rings = p.shape == PrimitiveShape::Sphere ? 6 : 3;
        // A sphere needs two bands, since a single one would run from pole to pole and its faces
        // would have no area. A dome starts at its rim, so one band is enough.
        OptionalCount(r, "rings", p.rings, p.shape == PrimitiveShape::Sphere ? 2 : 1, 32);
        break;
    case PrimitiveShape::Ring:
        RequiredPositive(r, "radius", p.radius);
        RequiredPositive(r, "thickness", p.thickness);
        // Keeps the hole open: the tube's inner side lies at radius minus thickness, which must
        // stay above 0.
        if (p.thickness >= p.radius) {
            r.At().Member("thickness").Fail("must be below the radius");
        }
        p.segments = 24;
        OptionalCount(r, "segments", p.segments, 3, 64);
        OptionalCount(r, "sides", p.sides, 3, 32);
        break;
    case PrimitiveShape::Arch:
        RequiredSize<3>(r, "size", p.size);
        RequiredSize<2>(r, "opening", p.opening);
        // Equality is refused too, as the piers need some width and the wall some height above the
        // passage.
        if (p.opening.x >= p.size.x || p.opening.y >= p.size.y) {
            r.At().Member("opening").Fail("must be narrower and lower than the arch");
        }
        // The round top is half as high as the opening is wide and must not start below the
        // ground. An opening 1 wide and 0.75 high has its curve start at 0.25.
        if (p.opening.y < p.opening.x * 0.5F) {
            r.At().Member("opening").Fail("must be at least half as high as it is wide");
        }
        p.segments = 8;
        // One step would span the opening with a flat line, so the curve needs at least two.
        OptionalCount(r, "segments", p.segments, 2, 64);
        break;
    }
}

// Borrows the palette and components, which must outlive the reading of the list.
struct ListContext {
    const Palette& palette;
    const Components* components; // null inside a component: components do not nest
};

// The shape is read first because it decides which other members are allowed. Nothing is appended
// until the whole entry has passed its checks.
void ReadPrimitive(ObjectReader& r, const ListContext& context, std::vector<PlacedPrimitive>& out)
{
    std::string shapeName;
    r.Required("shape", shapeName);
    const auto shape = ParsePrimitiveShape(shapeName);
    if (!shape) {
        r.At().Member("shape").Fail("unknown shape " + platform::QuotedText(shapeName) + "; shapes: " + ShapeList());
    }
    PlacedPrimitive placed;
    placed.primitive.shape = *shape;
    ReadShape(r, placed.primitive);
    const glm::mat4 placement = ReadPlacement(r);
    const Repeat repeat = ReadRepeat(r);

    RawValue colour;
    r.Required("colour", colour);
    const ColourRef base = ReadColour(colour.value, r.At().Member("colour"), context.palette, true);
    placed.colour = base.colour;
    placed.isKindColoured = base.isKind;
    RawValue emission;
    r.Optional("emission", emission);
    if (!emission.value.is_null()) {
        // Without an emission the value stays at zero. "kind" is refused here, as there is no flag
        // to carry it for emission.
        placed.nightEmission = ReadColour(emission.value, r.At().Member("emission"), context.palette, false).colour;
    }
    r.RejectUnknownMembers();
    RequireRoom(r, out.size(), static_cast<std::size_t>(repeat.count), 1);
    for (int i = 0; i < repeat.count; ++i) {
        // One value serves as the pattern for all copies; just its transform changes between
        // pushes.
        placed.transform = repeat.Copy(i, placement);
        out.push_back(placed);
    }
}

// Appends the component's primitives once per copy, so the result keeps no link to the component.
void ReadUse(ObjectReader& r, const ListContext& context, std::vector<PlacedPrimitive>& out)
{
    std::string name;
    r.Required("use", name);
    if (context.components == nullptr) {
        r.At().Member("use").Fail("a component cannot use another component");
    }
    const auto found = context.components->find(name);
    if (found == context.components->end()) {
        r.At().Member("use").Fail("unknown component " + platform::QuotedText(name));
    }
    float scale = 1.0F;
    OptionalPositive(r, "scale", scale);
    // The scale is innermost and acts about the component's own origin, not on its position. With
    // scale 2 and position (3, 0, 0), a primitive at (1, 0, 0) lands on (5, 0, 0).
    const glm::mat4 placement = glm::scale(ReadPlacement(r), glm::vec3(scale));
    const Repeat repeat = ReadRepeat(r);
    // Colour is not among the members read above, so an entry that uses a component cannot
    // recolour it.
    r.RejectUnknownMembers();
    // Counts the component's expanded size: 64 copies of 16 primitives fill an empty list exactly,
    // while 64 of 17 are refused.
    RequireRoom(r, out.size(), static_cast<std::size_t>(repeat.count), found->second.size());
    for (int i = 0; i < repeat.count; ++i) {
        const glm::mat4 copy = repeat.Copy(i, placement);
        // Taken by value because the component is shared by later uses and must keep its own
        // transforms.
        for (PlacedPrimitive placed : found->second) {
            placed.transform = copy * placed.transform;
            out.push_back(placed);
        }
    }
}

std::vector<PlacedPrimitive> ReadPrimitiveList(
    const nlohmann::json& value, const Location& at, const ListContext& context)
{
    if (!value.is_array()) {
        at.Fail("expected an array of primitives");
    }
    if (value.empty()) {
        at.Fail("needs at least one primitive");
    }
    // Shared by all entries, so the limit on primitives holds for the whole list and not per
    // entry.
    std::vector<PlacedPrimitive> primitives;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ObjectReader r(value[i], at.Element(i));
        // An entry with both "use" and "shape" is read as a use, and "shape" then fails as an
        // unknown member.
        if (value[i].contains("use")) {
            ReadUse(r, context, primitives);
        } else {
            ReadPrimitive(r, context, primitives);
        }
    }
    return primitives;
}

// The file's one member, an object of named entries.
const nlohmann::json& Section(const nlohmann::json& root, const Location& at, std::string_view name)
{
    ObjectReader r(root, at);
    RawValue section;
    r.Required(name, section);
    r.RejectUnknownMembers();
    if (!section.value.is_object()) {
        at.Member(name).Fail("expected an object");
    }
    // Returns a reference into root, not into the local copy in section, which ends with this
    // call. The caller must keep root alive while using it.
    return root.at(std::string(name));
}

} // namespace

Palette ReadPalette(const std::filesystem::path& file)
{
    const nlohmann::json root = json_read::ParseFile(file);
    const Location at{file.string(), ""};
    Palette palette;
    for (const auto& [name, value] : Section(root, at, "colours").items()) {
        const Location entry = at.Member("colours").Member(name);
        if (name == "kind") {
            entry.Fail("\"kind\" is the destination kind's colour and cannot be a palette name");
        }
        // Read against an empty palette and without "kind", so an entry must be an array of
        // numbers and cannot name another colour.
        palette.emplace(name, ReadColour(value, entry, {}, false).colour);
    }
    return palette;
}

Components ReadComponents(const std::filesystem::path& file, const Palette& palette)
{
    const nlohmann::json root = json_read::ParseFile(file);
    const Location at{file.string(), ""};
    Components components;
    for (const auto& [name, value] : Section(root, at, "components").items()) {
        // The null pointer bars nesting, so the order of components in the file does not matter.
        components.emplace(name, ReadPrimitiveList(value, at.Member("components").Member(name), {palette, nullptr}));
    }
    return components;
}

std::vector<ModelDescription> ReadModelGroup(
    const std::filesystem::path& file, const ModelGroup& group, const Palette& palette, const Components& components)
{
    const nlohmann::json root = json_read::ParseFile(file);
    const Location at = Location{file.string(), ""}.Member("models");
    const nlohmann::json& models = Section(root, {file.string(), ""}, "models");
    // Unknown names are looked for before missing ones, so a misspelt model is reported under the
    // name written in the file.
    for (const auto& [name, value] : models.items()) {
        if (std::find(group.models.begin(), group.models.end(), name) == group.models.end()) {
            at.Member(name).Fail("unknown model " + platform::QuotedText(name) + " for " + group.name);
        }
    }
    std::vector<ModelDescription> descriptions;
    // Walks the group's list and not the JSON object, whose keys come sorted by name, so that the
    // result keeps the group's order.
    for (const std::string& name : group.models) {
        const auto found = models.find(name);
        if (found == models.end()) {
            at.Fail("missing model " + platform::QuotedText(name));
        }
        // ModelLibrary::Get builds its lookup key in this same "<group>/<model>" form, so the two
        // must change together.
        descriptions.push_back(
            {group.name + "/" + name, ReadPrimitiveList(*found, at.Member(name), {palette, &components})});
    }
    return descriptions;
}

} // namespace drovenne
