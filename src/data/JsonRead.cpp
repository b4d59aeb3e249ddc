#include "data/JsonRead.h"

#include "data/DataError.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace drovenne::json_read {
namespace {

// Member names in a pointer escape "~" and "/".
std::string EscapePointerToken(std::string_view name)
{
    std::string token;
    for (const char c : name) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

bool IsInteger(const nlohmann::json& value) { return value.is_number_integer() || value.is_number_unsigned(); }

} // namespace

Location Location::Member(std::string_view name) const { return {file, path + "/" + EscapePointerToken(name)}; }

Location Location::Element(std::size_t index) const { return {file, path + "/" + std::to_string(index)}; }

std::string Location::PathText() const { return path.empty() ? "/" : path; }

void Location::Fail(const std::string& problem) const
{
    const std::string where = PathText() + ": " + problem;
    throw DataError(file.empty() ? where : file + ": " + where);
}

nlohmann::json ParseFile(const std::filesystem::path& file)
{
    const Location root{file.string(), ""};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        root.Fail("cannot open the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        // The library's text reads "[json.exception.parse_error.101] parse
        // error at line 3, column 5: ..."; keep the part from the line on.
        std::string what = error.what();
        const auto at = what.find(" at line ");
        root.Fail("invalid JSON" + (at == std::string::npos ? ": " + what : what.substr(at)));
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
    out = value.get<float>();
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
    glm::ivec2 pair;
    Read(value, at, pair);
    out = {pair.x, pair.y};
}

void Read(const nlohmann::json& value, const Location& at, glm::ivec2& out)
{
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
        out[static_cast<glm::length_t>(i)] = value[i].get<float>();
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
        at.Fail("unknown LinglyKeys \"" + name + "\"");
    }
    out = *parsed;
}

ObjectReader::ObjectReader(const nlohmann::json& value, Location at) : value_(value), at_(std::move(at))
{
    if (!value_.is_object()) {
        at_.Fail("expected an object");
    }
}

const nlohmann::json* ObjectReader::Find(std::string_view name)
{
    asked_.emplace(name);
    const auto it = value_.find(name);
    return it == value_.end() ? nullptr : &*it;
}

void ObjectReader::RejectUnknownMembers() const
{
    for (const auto& [name, member] : value_.items()) {
        if (!asked_.contains(name)) {
            at_.Member(name).Fail("unknown member");
        }
    }
}

} // namespace drovenne::json_read
