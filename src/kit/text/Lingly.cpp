#include "kit/text/Lingly.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace pebblekit {
namespace {

struct LinglyState {
    nlohmann::json currentNode = nlohmann::json::object();
    bool isInit = false;
};

LinglyState& State()
{
    static LinglyState state;
    return state;
}

// Empty when the table is usable, else what is wrong with it.
std::string TableProblem(const nlohmann::json& table)
{
    if (!table.is_object()) {
        return "expected an object";
    }
    for (const auto& [name, text] : table.items()) {
        if (!text.is_string()) {
            return platform::OneLineText("/" + platform::JsonPointerToken(name), 160) + ": expected a string";
        }
    }
    if (!table.contains("key")) {
        return "/key: missing the language code";
    }
    return {};
}

std::string Member(std::string_view name)
{
    const auto& node = State().currentNode;
    const auto it = node.find(name);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void Lingly::Init()
{
    LoadLanguage("en");
    State().isInit = true;
}

bool Lingly::IsInit() { return State().isInit; }

bool Lingly::LoadLanguage(std::string_view code)
{
    return LoadTable(platform::AssetDir() / "lang" / (std::string(code) + ".json"));
}

bool Lingly::LoadTable(const std::filesystem::path& file)
{
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        platform::Log::Error("Lingly Json not present");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json table;
    try {
        table = platform::ParseJsonText(text.str());
    } catch (const platform::JsonTextError& error) {
        platform::Log::Error("Lingly Json not valid - " + file.string() + ": " + error.what());
        return false;
    }
    if (const std::string problem = TableProblem(table); !problem.empty()) {
        platform::Log::Error("Lingly Json not valid - " + file.string() + ": " + problem);
        return false;
    }
    State().currentNode = std::move(table);
    return true;
}

std::string Lingly::GetLocal(LinglyKeys key) { return Member(LinglyKeyName(key)); }

std::string Lingly::GetLocal(std::string_view keyName) { return GetLocalUnFixed(keyName); }

std::string Lingly::GetLocalUnFixed(std::string_view keyName)
{
    if (!ParseLinglyKey(keyName)) {
        platform::Log::Error("Lingly key not present - " + std::string(keyName));
        return {};
    }
    return Member(keyName);
}

std::string Lingly::GetCurrentlySelectedLanguage() { return Member("key"); }

} // namespace pebblekit
