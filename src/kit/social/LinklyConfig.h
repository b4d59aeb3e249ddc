#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pebblekit {

// One leaderboard or achievement of the configuration: the game's key and
// the service's identifier (empty: not on the service).
struct LinklyEntry {
    std::string key;
    std::string psId;
};

struct LinklyConfig {
    // In file order.
    std::vector<LinklyEntry> leaderboards;
    std::vector<LinklyEntry> achievements;

    // Where the game's configuration is kept under the asset folder.
    static constexpr const char* resourcePath = "LinklyAssets/LinklyJson.json";

    // The entries of the file: a JSON list (or object) of entries with
    // "type" ("lb" or "ach"; others are skipped), "key" and "ps_id". A missing
    // file gives none, silently; a bad one gives none and logs why.
    static LinklyConfig Load(const std::filesystem::path& file);
    static LinklyConfig Parse(const std::string& text);
};

} // namespace pebblekit
