/*
 * Keeps the game's shared records in one static state and derives prices, map positions, objective
 * texts and games-service ids from them. Init moves the four records in and builds their lookups,
 * so it must run before anything that reads a price or a text from them; Reset puts the defaults
 * back. The building and upgrade prices all end in GetValueByLevel, and the two isometric
 * functions undo each other for points on the ground.
 */
#include "data/RuntimeData.h"

#include "kit/social/LinklyIds.h"
#include "kit/text/Lingly.h"
#include "platform/core/Log.h"
#include "platform/core/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace drovenne {
namespace {

struct State {
    drovenne::GameParameters gameParameters;
    drovenne::MapData mapData;
    drovenne::LevelData levelData;
    drovenne::ObjectivesData objectivesData;
};

// Created on first use. Init and Reset assign into this one object, so a reference from an
// accessor stays bound to its record but sees the new contents, while pointers to entries inside
// it do not survive.
State& Runtime()
{
    static State state;
    return state;
}

// Games-service keys by LevelId value; the level achievements lead the list.
template <std::size_t N> std::string KeyForLevel(const std::array<const char*, N>& keys, LevelId id)
{
    const int value = static_cast<int>(id);
    // The bound is the number of leaderboards whichever list is passed, so an achievement that
    // follows the level ones is never returned for a level. It requires keys to be at least that
    // long.
    if (value < 0 || value >= static_cast<int>(pebblekit::LinklyIds::Leaderboards.size())) {
        throw std::out_of_range("RuntimeData - LevelId Not present!!! - " + std::to_string(value));
    }
    return keys[static_cast<std::size_t>(value)];
}

// Both isometric functions must use this same rounded value, or converting there and back would
// change the distance.
constexpr double kSqrtTwo = 1.41;
constexpr double kQuarterTurnHalf = 0.78539816339744830962; // 45 degrees

} // namespace

void RuntimeData::Init(drovenne::GameParameters gameParameters, drovenne::MapData mapData,
    drovenne::LevelData levelData, drovenne::ObjectivesData objectivesData)
{
    auto& state = Runtime();
    state.gameParameters = std::move(gameParameters);
    state.mapData = std::move(mapData);
    state.levelData = std::move(levelData);
    state.objectivesData = std::move(objectivesData);
    // A duplicate throws from here with the new records already installed and the remaining Init
    // calls not run.
    state.mapData.Init();
    state.objectivesData.Init();
    state.levelData.Init();
}

void RuntimeData::Reset() { Runtime() = State{}; }

const drovenne::GameParameters& RuntimeData::GameParameters() { return Runtime().gameParameters; }
const drovenne::MapData& RuntimeData::MapData() { return Runtime().mapData; }
const drovenne::LevelData& RuntimeData::LevelData() { return Runtime().levelData; }
const drovenne::ObjectivesData& RuntimeData::ObjectivesData() { return Runtime().objectivesData; }

int RuntimeData::GetDCPrice(int totalDc)
{
    const auto& p = GameParameters();
    return GetValueByLevel(totalDc, p.dcBasePrice, p.dcPriceIncrement);
}

int RuntimeData::GetCoinGeneratorsPrice(int totalCoinGenerators)
{
    const auto& p = GameParameters();
    return GetValueByLevel(totalCoinGenerators, p.coinGeneratorBasePrice, p.coinGeneratorPriceIncrement);
}

int RuntimeData::GetDestinationPrice(DestinationPackageType type, int bought)
{
    const auto* config = MapData().GetDestinationPackageConfig(type);
    if (config == nullptr) {
        throw std::out_of_range("RuntimeData - DestinationPackageConfig Not present!!! - " + EnumNameString(type));
    }
    const auto& p = GameParameters();
    // The multiplier scales only the base; the increment is the same for every kind. Multiplier
    // 1.5 on a base of 200 gives 300, so with increment 50 and one already bought the price is 2 *
    // 300 + 50 = 650.
    const int basePrice =
        platform::RoundToInt(config->destinationPriceMultiplier * static_cast<float>(p.destinationBasePrice));
    return GetValueByLevel(bought, basePrice, p.destinationPriceIncrement);
}

int RuntimeData::GetUpgradeValue(int level, ConnectedStationType stationType)
{
    int basePrice = 300;
    if (stationType == ConnectedStationType::Warehouse) {
        basePrice = 500;
    } else if (stationType == ConnectedStationType::DC) {
        basePrice = 400;
    }
    // Level 1 costs the base price alone. A warehouse at level 3 gives 3 * 500 + 3 * 100 = 1800.
    return GetValueByLevel(level - 1, basePrice, 100);
}

int RuntimeData::GetValueByLevel(int level, int basePrice, int incrementPrice)
{
    // (level + 1) base + level (level + 1) / 2 increment. In doubles every
    // price an int can hold is exact, and none can overflow; a price beyond
    // what a purse holds stays at the int limit.
    const double n = std::max(level, 0);
    // Base 100 and increment 50 give 100, 250 and 450 for levels 0, 1 and 2. A negative level is
    // priced as level 0.
    const double value = (n + 1.0) * basePrice + n * (n + 1.0) / 2.0 * incrementPrice;
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
        static_cast<double>(std::numeric_limits<int>::max())));
}

// 12 becomes 2.4, rounds to 2 and gives 10; 13 becomes 2.6 and gives 15.
int RuntimeData::RoundToNearestFive(float value) { return 5 * platform::RoundToInt(static_cast<double>(value) / 5.0); }

// Eases from 0 to 1 with zero slope at both ends; 0.5 stays 0.5. Nothing clamps t, so the caller
// keeps it within 0 to 1: t = 2 would give 32.
float RuntimeData::GetSmootherTime(float t) { return t * t * t * (t * (6.0F * t - 15.0F) + 10.0F); }

// Turns the ground point by 45 degrees and scales it by maxLimit, which must not be zero. (10, 0,
// 10) with limit 20 has distance 14.14 and angle 0 after the turn, giving about (0, -0.997).
// Height adds to the distance but not to the angle.
glm::vec2 RuntimeData::GetIsometricNormalisedPos(glm::vec3 position, float maxLimit)
{
    const double distance = std::sqrt(static_cast<double>(position.x) * position.x +
        static_cast<double>(position.y) * position.y + static_cast<double>(position.z) * position.z);
    const double angle = std::atan2(position.z, position.x) - kQuarterTurnHalf;
    const double scale = distance * kSqrtTwo / maxLimit;
    return {static_cast<float>(std::sin(angle) * scale), static_cast<float>(-std::cos(angle) * scale)};
}

glm::vec3 RuntimeData::GetPosFromIsometricNormalised(glm::vec2 normalised, float maxLimit)
{
    const double distance = std::hypot(static_cast<double>(normalised.x), static_cast<double>(normalised.y));
    // The forward function's result lies a further quarter turn back, so adding 45 degrees leaves
    // the original angle less 90; the swapped sine and cosine below make up for that. Height
    // always comes back as 0.
    const double angle = std::atan2(normalised.y, normalised.x) + kQuarterTurnHalf;
    const double scale = distance / kSqrtTwo * maxLimit;
    return {static_cast<float>(-std::sin(angle) * scale), 0.0F, static_cast<float>(std::cos(angle) * scale)};
}

std::string RuntimeData::GetObjectivesString(ObjetiveType type, int value)
{
    std::string text = pebblekit::Lingly::GetLocal(ObjectivesData().GetLinglyKeys(type));
    const std::string placeholder = "{n}";
    const std::string number = std::to_string(value);
    // Replaces every placeholder and resumes after the inserted number; a text without one is
    // returned as it is.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + number.size())) {
        text.replace(at, placeholder.size(), number);
    }
    return text;
}

std::string RuntimeData::GetLeaderboardIdFromLevelId(LevelId id)
{
    return KeyForLevel(pebblekit::LinklyIds::Leaderboards, id);
}

std::string RuntimeData::GetAchievementIdFromLevelId(LevelId id)
{
    return KeyForLevel(pebblekit::LinklyIds::Achievements, id);
}

LevelId RuntimeData::GetLevelIdFromLeaderboardId(const std::string& leaderboardId)
{
    // The inverse of GetLeaderboardIdFromLevelId: a key's position in the list is the value of its
    // LevelId.
    const auto& keys = pebblekit::LinklyIds::Leaderboards;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (leaderboardId == keys[i]) {
            return static_cast<LevelId>(i);
        }
    }
    throw std::out_of_range("RuntimeData - LeaderboardId Not present!!! - " + leaderboardId);
}

} // namespace drovenne
