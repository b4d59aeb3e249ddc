/*
 * Turns JSON text into typed values, throwing DataError at the first fault. A caller parses a file
 * or a text and wraps an object in an ObjectReader, which looks up each member and hands it, with
 * its Location, to the Read overload for the member's type. Locations grow by one step for each
 * member or element, so an error carries the full pointer to the value. Every failed check ends in
 * Location::Fail, which never returns, so the code after a check can rely on the value's type.
 */
#include "data/JsonRead.h"

#include "data/DataError.h"
#include "platform/core/JsonText.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace drovenne::json_read {
namespace {

// A value held as floating point, such as 2.0, does not count, even though it is whole.
bool IsInteger(const nlohmann::json& value) { return value.is_number_integer() || value.is_number_unsigned(); }

// Far above any record the game ships; a bigger file is not one of ours.
constexpr std::uintmax_t MaxFileBytes = 16U << 20U;

} // namespace

// From "/levels/3", the member "x" gives "/levels/3/x". The name is turned into a token first
// because "/" and "~" have a meaning of their own in a JSON pointer.
Location Location::Member(std::string_view name) const { return {file, path + "/" + platform::JsonPointerToken(name)}; }

Location Location::Element(std::size_t index) const { return {file, path + "/" + std::to_string(index)}; }

std::string Location::PathText() const { return path.empty() ? "/" : path; }

void Location::Fail(const std::string& problem) const
{
    // Member names come from the file: escaped and cut like any echoed text.
    const std::string where = platform::OneLineText(PathText(), 160) + ": " + platform::OneLineText(problem, 400);
    // The file name stays outside the shortened text, so it appears in full.
    throw DataError(file.empty() ? where : file + ": " + where);
}

nlohmann::json ParseFile(const std::filesystem::path& file)
{
    const Location root{file.string(), ""};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        root.Fail("cannot open the file");
    }
    // Checked before reading, so an oversized file is not loaded; exactly 16 MB still passes.
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > MaxFileBytes) {
        root.Fail("larger than " + std::to_string(MaxFileBytes >> 20U) + " MB");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseText(text.str(), root);
}

nlohmann::json ParseText(std::string_view text, const Location& root)
{
    try {
        return platform::ParseJsonText(text);
    } catch (const platform::JsonTextError& error) {
        // The parser's path starts at the text's own root, so the root's path goes in front of it.
        Location{root.file, root.path + error.Path()}.Fail(error.Problem());
    }
}

void Read(const nlohmann::json& value, const Location& at, bool& out)
{
    if (!value.is_boolean()) {
        at.Fail("expected true or false");
    }
    out = value.get<bool>();
}

void Read(const nlohmann::json& value, const Location& at, int& out)
{
    // Unsigned comes first because is_number_integer is true for unsigned values too, and one
    // above the int64 range would change its value there. 3000000000 is above the int limit of
    // 2147483647, so it falls through to the failure at the end.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(v);
            return;
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return;
        }
    }
    at.Fail("expected an integer");
}

void Read(const nlohmann::json& value, const Location& at, float& out)
{
    if (!value.is_number()) {
        at.Fail("expected a number");
    }
    const auto number = value.get<double>();
    // The negated comparison also catches NaN, which a plain "greater than" would let through.
    // 1e39 fits a double but no float, and casting it would be undefined.
    if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        at.Fail("number out of range: " + value.dump());
    }
    out = static_cast<float>(number);
}

void Read(const nlohmann::json& value, const Location& at, std::string& out)
{
    if (!value.is_string()) {
        at.Fail("expected a string");
    }
    out = value.get<std::string>();
}

void Read(const nlohmann::json& value, const Location& at, GridIndex& out)
{
    // Read through a temporary pair, so out keeps its old value when either number fails.
    glm::ivec2 pair;
    Read(value, at, pair);
    out = {pair.x, pair.y};
}

void Read(const nlohmann::json& value, const Location& at, glm::ivec2& out)
{
    // A wrong shape is reported at the array itself; a number too big for an int is reported at
    // its own index by the calls below.
    if (!value.is_array() || value.size() != 2 || !IsInteger(value[0]) || !IsInteger(value[1])) {
        at.Fail("expected an array of 2 integers");
    }
    Read(value[0], at.Element(0), out.x);
    Read(value[1], at.Element(1), out.y);
}

void Read(const nlohmann::json& value, const Location& at, glm::vec4& out)
{
    if (!value.is_array() || value.size() != 4) {
        at.Fail("expected an array of 4 numbers");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) {
            at.Fail("expected an array of 4 numbers");
        }
        Read(value[i], at.Element(i), out[static_cast<glm::length_t>(i)]);
    }
}

void Read(const nlohmann::json& value, const Location& at, pebblekit::LinglyKeys& out)
{
    if (!value.is_string()) {
        at.Fail("expected the name of a LinglyKeys");
    }
    const auto& name = value.get_ref<const std::string&>();
    const auto parsed = pebblekit::ParseLinglyKey(name);
    if (!parsed) {
        at.Fail("unknown LinglyKeys " + platform::QuotedText(name));
    }
    out = *parsed;
}

// value_ is a reference, so the JSON value must outlive the reader.
ObjectReader::ObjectReader(const nlohmann::json& value, Location at) : value_(value), at_(std::move(at))
{
    if (!value_.is_object()) {
        at_.Fail("expected an object");
    }
}

const nlohmann::json* ObjectReader::Find(std::string_view name)
{
    // Noted even when the member is absent: asking is what makes a name known to
    // RejectUnknownMembers.
    asked_.emplace(name);
    const auto it = value_.find(name);
    return it == value_.end() ? nullptr : &*it;
}

// Call it after the last Optional or Required, since a name asked for later would still count as
// unknown here.
void ObjectReader::RejectUnknownMembers() const
{
    for (const auto& [name, member] : value_.items()) {
        if (!asked_.contains(name)) {
            at_.Member(name).Fail("unknown member");
        }
    }
}

} // namespace drovenne::json_read
