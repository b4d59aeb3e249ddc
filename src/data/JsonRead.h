#pragma once

// Strict reading of authored and saved JSON records: every fault throws
// DataError naming the file, the member's JSON path and the problem.

#include "data/Enums.h"
#include "data/GridIndex.h"
#include "kit/text/LinglyKeys.h"
#include "platform/core/JsonText.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace drovenne::json_read {

// Where a value sits: the file ("" for text not read from a file) and the
// JSON pointer of the value ("" for the root).
struct Location {
    std::string file;
    std::string path;

    Location Member(std::string_view name) const;
    Location Element(std::size_t index) const;
    // "/" for the root, else the pointer.
    std::string PathText() const;
    [[noreturn]] void Fail(const std::string& problem) const;
};

// Parses the file's text within the bounds of platform::ParseJsonText;
// syntax errors carry line and column.
nlohmann::json ParseFile(const std::filesystem::path& file);
// The same for text not read from a file; errors name the root's file.
nlohmann::json ParseText(std::string_view text, const Location& root);

void Read(const nlohmann::json& value, const Location& at, bool& out);
void Read(const nlohmann::json& value, const Location& at, int& out);
void Read(const nlohmann::json& value, const Location& at, float& out);
void Read(const nlohmann::json& value, const Location& at, std::string& out);
void Read(const nlohmann::json& value, const Location& at, GridIndex& out);
void Read(const nlohmann::json& value, const Location& at, glm::ivec2& out);
void Read(const nlohmann::json& value, const Location& at, glm::vec4& out);
void Read(const nlohmann::json& value, const Location& at, pebblekit::LinglyKeys& out);

template <typename E>
requires requires { EnumNames<E>::typeName; }
void Read(const nlohmann::json& value, const Location& at, E& out)
{
    if (!value.is_string()) {
        at.Fail("expected the name of a " + std::string(EnumNames<E>::typeName));
    }
    const auto& name = value.get_ref<const std::string&>();
    const auto parsed = ParseEnum<E>(name);
    if (!parsed) {
        at.Fail("unknown " + std::string(EnumNames<E>::typeName) + " " + platform::QuotedText(name));
    }
    out = *parsed;
}

template <typename T> void Read(const nlohmann::json& value, const Location& at, std::vector<T>& out)
{
    if (!value.is_array()) {
        at.Fail("expected an array");
    }
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T element{};
        Read(value[i], at.Element(i), element);
        out.push_back(std::move(element));
    }
}

// Reads the members of one object. Members never asked for are errors unless
// the reader is told to ignore them.
class ObjectReader {
public:
    ObjectReader(const nlohmann::json& value, Location at);

    template <typename T> void Optional(std::string_view name, T& out)
    {
        if (const auto* member = Find(name)) {
            Read(*member, at_.Member(name), out);
        }
    }

    template <typename T> void Required(std::string_view name, T& out)
    {
        const auto* member = Find(name);
        if (member == nullptr) {
            at_.Member(name).Fail("missing required member");
        }
        Read(*member, at_.Member(name), out);
    }

    const Location& At() const { return at_; }
    // Fails at the first member that was never asked for.
    void RejectUnknownMembers() const;

private:
    const nlohmann::json* Find(std::string_view name);

    const nlohmann::json& value_;
    Location at_;
    std::set<std::string, std::less<>> asked_;
};

} // namespace drovenne::json_read
