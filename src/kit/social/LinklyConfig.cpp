/*
 * Turns the game's JSON configuration into two lists, leaderboards and achievements. Load is the
 * forgiving entry point: it reads the whole file and passes the text to Parse, which throws at the
 * first entry it cannot read. Load catches the parse and JSON errors, logs them and returns an
 * empty configuration, so one bad entry costs the whole file and a half-filled result does not
 * reach the caller.
 */
#include "kit/social/LinklyConfig.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace pebblekit {

// Throws on bad input instead of returning what it has read so far; a direct caller must handle
// platform::JsonTextError for malformed text and nlohmann::json::exception for the wrong shape.
LinklyConfig LinklyConfig::Parse(const std::string& text)
{
    const nlohmann::json json = platform::ParseJsonText(text);
    // Iterating a JSON null visits nothing, so without this check a file holding just null would
    // pass as a valid empty configuration. The error is a json exception so that Load's second
    // handler catches it too.
    if (!json.is_array() && !json.is_object()) {
        throw nlohmann::json::type_error::create(302, "the configuration is not a list of entries", &json);
    }
    LinklyConfig config;
    // For an object this visits the member values and ignores their names, so {"a": {...}} reads
    // like [{...}].
    for (const auto& entry : json) {
        // The type is read before the entry can be skipped, so even an entry of another type needs
        // a string "type"; without one, at() or get() throws and the whole parse fails.
        const std::string type = entry.at("type").get<std::string>();
        if (type != "lb" && type != "ach") {
            continue;
        }
        // "key" is required and throws when absent, while a missing "ps_id" becomes "". A "ps_id"
        // that is present but not a string still throws.
        LinklyEntry read{entry.at("key").get<std::string>(), entry.value("ps_id", "")};
        (type == "lb" ? config.leaderboards : config.achievements).push_back(std::move(read));
    }
    return config;
}

LinklyConfig LinklyConfig::Load(const std::filesystem::path& file)
{
    std::error_code ec;
    // With the error code overload a failed lookup does not throw; it gives false and is treated
    // like a missing file.
    if (!std::filesystem::exists(file, ec)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return Parse(text);
    } catch (const platform::JsonTextError& e) {
        platform::Log::Error("Linkly Json not valid!! (" + file.string() + ": " + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        platform::Log::Error("Linkly Json not valid!! (" + file.string() + ": " + e.what() + ")");
    }
    // Reached after either handler has logged: the caller gets empty lists, the same result as for
    // a missing file.
    return {};
}

} // namespace pebblekit
