/*
 * Turns a player's record into JSON text and reads it back from disk. ToText writes each field,
 * while Read insists only on the id and on the number in each score, filling the rest with
 * defaults, so a sparser file still loads. A file that can't be read or parsed comes back as an
 * empty result, and one bad entry rejects the whole record.
 */
#include "platform/services/ServicePlayerFile.h"

#include "platform/core/JsonText.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace platform {
namespace {

// A player's file holds a few dozen entries; a far larger one came from elsewhere.
constexpr std::uintmax_t kMaxPlayerFileBytes = 1U << 20U;

} // namespace

std::string ServicePlayerFile::ToText() const
{
    // The ordered type keeps keys as inserted, so id and name lead the file.
    nlohmann::ordered_json json{{"id", id}, {"name", name}};
    // Created before the loop so that a player without scores still gets an empty object;
    // otherwise the key would be absent.
    json["scores"] = nlohmann::ordered_json::object();
    for (const auto& [board, entry] : scores) {
        json["scores"][board] = {{"score", entry.score}, {"date", entry.date}};
    }
    json["achievements"] = nlohmann::ordered_json::object();
    for (const auto& [achievement, entry] : achievements) {
        json["achievements"][achievement] = {{"percentCompleted", entry.percentCompleted},
            {"isCompleted", entry.isCompleted}, {"unlockedDate", entry.unlockedDate}};
    }
    return json.dump(2) + "\n";
}

std::optional<ServicePlayerFile> ServicePlayerFile::Read(const std::filesystem::path& file)
{
    std::error_code ec;
    // Checked before reading, so an oversized file is never loaded; exactly 1048576 bytes still
    // passes.
    if (const auto size = std::filesystem::file_size(file, ec); ec || size > kMaxPlayerFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        return std::nullopt;
    }
    try {
        const nlohmann::json json = ParseJsonText(text);
        ServicePlayerFile player;
        player.id = json.at("id").get<std::string>();
        player.name = json.value("name", "");
        // Stands in for an absent section; being static, it outlives the references bound to it.
        static const nlohmann::json none = nlohmann::json::object();
        const nlohmann::json& scores = json.contains("scores") ? json.at("scores") : none;
        const nlohmann::json& achievements = json.contains("achievements") ? json.at("achievements") : none;
        for (const auto& [board, entry] : scores.items()) {
            player.scores[board] = {entry.at("score").get<long long>(), entry.value("date", "")};
        }
        for (const auto& [achievement, entry] : achievements.items()) {
            player.achievements[achievement] = {entry.value("percentCompleted", 0.0), entry.value("isCompleted", false),
                entry.value("unlockedDate", "")};
        }
        return player;
    } catch (const JsonTextError&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace platform
