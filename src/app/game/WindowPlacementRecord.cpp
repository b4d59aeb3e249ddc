/*
 * Turns the window's place, size and fullscreen flag into one JSON string in the device store and
 * back. Both directions use the same five keys, so renaming one means changing both. Loading
 * answers none for whatever can't be used, and the caller then keeps its defaults.
 */
#include "app/game/WindowPlacementRecord.h"

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefsUtil.h"

#include <nlohmann/json.hpp>

namespace drovenne {
namespace {

constexpr int MinSide = 200;
constexpr int MaxSide = 8192;

} // namespace

std::optional<platform::WindowPlacement> LoadWindowPlacement()
{
    if (!platform::PlayerPrefsUtil::HasKey(WindowPlacementKey)) {
        return std::nullopt;
    }
    // With exceptions off, broken text parses to a discarded value, on which at() throws. The one
    // catch below therefore covers bad text, a missing key and a wrong type.
    const nlohmann::json json =
        nlohmann::json::parse(platform::PlayerPrefsUtil::GetString(WindowPlacementKey), nullptr, false);
    platform::WindowPlacement placement;
    try {
        placement.position = {json.at("x").get<int>(), json.at("y").get<int>()};
        placement.size = {json.at("width").get<int>(), json.at("height").get<int>()};
        placement.isFullscreen = json.at("fullscreen").get<bool>();
    } catch (const nlohmann::json::exception&) {
        platform::Log::Warning("The window's kept place can't be read; it opens in the middle");
        return std::nullopt;
    }
    // Both limits are allowed: 200 by 200 passes, 199 by 600 does not.
    if (placement.size.x < MinSide || placement.size.y < MinSide || placement.size.x > MaxSide ||
        placement.size.y > MaxSide) {
        return std::nullopt;
    }
    return placement;
}

void SaveWindowPlacement(const platform::WindowPlacement& placement)
{
    const nlohmann::ordered_json json{{"x", placement.position.x}, {"y", placement.position.y},
        {"width", placement.size.x}, {"height", placement.size.y}, {"fullscreen", placement.isFullscreen}};
    platform::PlayerPrefsUtil::SaveString(WindowPlacementKey, json.dump());
}

} // namespace drovenne
