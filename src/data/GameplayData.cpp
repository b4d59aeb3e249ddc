/*
 * Keeps the running counters of one game and turns them into JSON and back. Setters store a value
 * and then raise the matching event, while the destination counts live in two parallel vectors,
 * one of kinds and one of numbers, joined by position. A game starts from a level, which fixes the
 * kinds, or from FromJson, which fills a fresh record, checks ranges and then checks that the
 * lists agree with each other. ToJson and FromJson share their member names, so the two must
 * change together.
 */
#include "data/GameplayData.h"

#include "data/JsonRead.h"
#include "data/LevelConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace drovenne {
namespace {

// Searches from the front and returns the index that also addresses CURRENT_DESTINATIONS_BY_TYPE.
// With three kinds and the last one asked for, the result is 2. A kind that is not listed, or an
// empty list, throws instead of giving an index past the end.
std::size_t KindPosition(const std::vector<DestinationPackageType>& kinds, DestinationPackageType type)
{
    const auto it = std::find(kinds.begin(), kinds.end(), type);
    if (it == kinds.end()) {
        throw std::out_of_range("GameplayData - destination kind not in this level - " + EnumNameString(type));
    }
    return static_cast<std::size_t>(it - kinds.begin());
}

template <typename E> nlohmann::json EnumNameList(const std::vector<E>& values)
{
    // Starting from an explicit array makes an empty vector come out as [] and not as null, which
    // is what a default json value holds.
    auto list = nlohmann::json::array();
    for (const E value : values) {
        list.push_back(EnumName(value));
    }
    return list;
}

} // namespace

// Kinds are taken in level order and each gets a zero in the same pass, which keeps both vectors
// the same length. If a level lists a kind twice, only the first entry is ever counted, since the
// lookup stops at the first match.
GameplayData::GameplayData(const LevelConfig& level) : levelId(level.levelId)
{
    for (const auto& kind : level.destinationPackageTypeData) {
        CURRENT_DESTINATIONS_TYPE.push_back(kind.destinationPackageType);
        CURRENT_DESTINATIONS_BY_TYPE.push_back(0);
    }
}

// The field is stored before the event is raised, so code run by the event reads the new day.
// There is no test for an unchanged value: setting the same day again raises the event again. The
// other setters work the same way.
void GameplayData::SetDAY(int value)
{
    day = value;
    Raise(&GameplayEvents::DayChangeEvent);
}

void GameplayData::SetPACKAGES_DELIVERED(int value)
{
    packagesDelivered = value;
    Raise(&GameplayEvents::PackagesDeliveredChangeEvent);
}

void GameplayData::SetPACKAGES_LOST(int value)
{
    packagesLost = value;
    Raise(&GameplayEvents::PackagesLostChangeEvent);
}

void GameplayData::SetCURRENT_COINS(int value)
{
    currentCoins = value;
    Raise(&GameplayEvents::CurrentCoinsChangeEvent);
}

void GameplayData::SetCURRENT_DC(int value)
{
    currentDC = value;
    Raise(&GameplayEvents::CurrentDcChangeEvent);
}

void GameplayData::SetCURRENT_COIN_GENERATORS(int value)
{
    currentCoinGenerators = value;
    Raise(&GameplayEvents::CurrentCoinGeneratorChangeEvent);
}

void GameplayData::AddDestination(DestinationPackageType type)
{
    // The lookup comes first because it can throw: an unknown kind then leaves the counts and the
    // total as they were and raises no event. Adding the second kind to counts 0 and 2 with total
    // 2 gives 0 and 3 with total 3.
    ++CURRENT_DESTINATIONS_BY_TYPE.at(KindPosition(CURRENT_DESTINATIONS_TYPE, type));
    ++currentDestinations;
    Raise(&GameplayEvents::CurrentDestinationsChangeEvent, type);
}

// Returns 0 only for a kind the level has but nobody has added yet; a kind outside the level
// throws.
int GameplayData::GetNumberOfDestinations(DestinationPackageType type) const
{
    return CURRENT_DESTINATIONS_BY_TYPE.at(KindPosition(CURRENT_DESTINATIONS_TYPE, type));
}

nlohmann::json GameplayData::ToJson() const
{
    // Each inner pair begins with a string, so the JSON library builds an object here and not an
    // array. Enums are written by name, which keeps a save independent of their numeric values.
    return {
        {"levelId", EnumName(levelId)},
        {"GAME_TIME_SCALE", GAME_TIME_SCALE},
        {"GAME_TIME", GAME_TIME},
        {"CURRENT_ENV_TYPES", EnumNameList(CURRENT_ENV_TYPES)},
        {"EFFECTIVE_DAY_TIME", EFFECTIVE_DAY_TIME},
        {"day", day},
        {"packagesDelivered", packagesDelivered},
        {"packagesLost", packagesLost},
        {"currentCoins", currentCoins},
        {"coinsEarned", coinsEarned},
        {"trainCoinsEarned", trainCoinsEarned},
        {"coinGeneratorCoinsEarned", coinGeneratorCoinsEarned},
        {"currentDestinations", currentDestinations},
        {"CURRENT_DESTINATIONS_TYPE", EnumNameList(CURRENT_DESTINATIONS_TYPE)},
        {"CURRENT_DESTINATIONS_BY_TYPE", CURRENT_DESTINATIONS_BY_TYPE},
        {"currentDC", currentDC},
        {"currentCoinGenerators", currentCoinGenerators},
        {"currentBridges", currentBridges},
        {"totalStorageUpgrades", totalStorageUpgrades},
        {"totalConnectionUpgrades", totalConnectionUpgrades},
        {"packagesDeliveredBeforeUpgrade", packagesDeliveredBeforeUpgrade},
        {"lastPackageLostTime", lastPackageLostTime},
        {"DAY_END_DELIVERED", DAY_END_DELIVERED},
        {"DAY_END_COINS_EARNED", DAY_END_COINS_EARNED},
    };
}

namespace {

// More stations of one kind than the map's nodes, and beyond any game.
constexpr int MaxStations = 2 * (MapLimit + 1) * (MapLimit + 1);
// Fits a 32-bit int with room to add up 21 such counts before overflow.
constexpr int MaxCount = 100'000'000;
// About 115 days in seconds. It lies below 2^24, so a float still tells whole seconds apart at
// this limit.
constexpr float MaxSeconds = 1.0e7F;

} // namespace

// Writes the fields directly and not through the setters, so loading raises no change events. The
// work happens on a local record, which is returned only at the end.
GameplayData GameplayData::FromJson(const nlohmann::json& json)
{
    GameplayData data;
    // Saves from later versions may carry members this one does not know;
    // they are left alone rather than refused.
    json_read::ObjectReader reader(json, {});
    // Saves come back from other machines: every number that meets
    // arithmetic is bounded (counts by the stations a map has room for).
    const auto bounded = [&reader](std::string_view name, auto& out, auto low, auto high) {
        // The range test follows the read and looks at the field itself, so it runs whether or not
        // the member was present.
        reader.Optional(name, out);
        // Written as a negated in-range test so that NaN is refused too: both comparisons are
        // false for NaN, and a plain "below low or above high" would let it pass.
        if (!(out >= low && out <= high)) {
            reader.At().Member(name).Fail(
                "must be from " + nlohmann::json(low).dump() + " to " + nlohmann::json(high).dump());
        }
    };
    const auto count = [&bounded](std::string_view name, int& out) { bounded(name, out, 0, MaxCount); };
    const auto seconds = [&bounded](std::string_view name, float& out) { bounded(name, out, 0.0F, MaxSeconds); };
    reader.Optional("levelId", data.levelId);
    bounded("GAME_TIME_SCALE", data.GAME_TIME_SCALE, 0.0F, 10.0F);
    seconds("GAME_TIME", data.GAME_TIME);
    reader.Optional("CURRENT_ENV_TYPES", data.CURRENT_ENV_TYPES);
    // May be negative, unlike GAME_TIME, as may lastPackageLostTime further down.
    bounded("EFFECTIVE_DAY_TIME", data.EFFECTIVE_DAY_TIME, -MaxSeconds, MaxSeconds);
    // The lower limit of 1 matters later: day is cast to an unsigned size for the check on
    // finished days, where a negative number would turn into a huge one and let any list length
    // through.
    bounded("day", data.day, 1, MaxCount);
    count("packagesDelivered", data.packagesDelivered);
    count("packagesLost", data.packagesLost);
    reader.Optional("currentCoins", data.currentCoins);
    reader.Optional("coinsEarned", data.coinsEarned);
    reader.Optional("trainCoinsEarned", data.trainCoinsEarned);
    reader.Optional("coinGeneratorCoinsEarned", data.coinGeneratorCoinsEarned);
    bounded("currentDestinations", data.currentDestinations, 0, MaxStations);
    reader.Optional("CURRENT_DESTINATIONS_TYPE", data.CURRENT_DESTINATIONS_TYPE);
    reader.Optional("CURRENT_DESTINATIONS_BY_TYPE", data.CURRENT_DESTINATIONS_BY_TYPE);
    // Walks the counts by their own size, because at this point nothing has yet shown that the
    // list is as long as the list of kinds.
    for (std::size_t i = 0; i < data.CURRENT_DESTINATIONS_BY_TYPE.size(); ++i) {
        if (data.CURRENT_DESTINATIONS_BY_TYPE[i] < 0 || data.CURRENT_DESTINATIONS_BY_TYPE[i] > MaxStations) {
            reader.At()
                .Member("CURRENT_DESTINATIONS_BY_TYPE")
                .Element(i)
                .Fail("must be from 0 to " + std::to_string(MaxStations));
        }
    }
    bounded("currentDC", data.currentDC, 0, MaxStations);
    bounded("currentCoinGenerators", data.currentCoinGenerators, 0, MaxStations);
    bounded("currentBridges", data.currentBridges, 0, MaxStations);
    count("totalStorageUpgrades", data.totalStorageUpgrades);
    count("totalConnectionUpgrades", data.totalConnectionUpgrades);
    count("packagesDeliveredBeforeUpgrade", data.packagesDeliveredBeforeUpgrade);
    bounded("lastPackageLostTime", data.lastPackageLostTime, -MaxSeconds, MaxSeconds);
    reader.Optional("DAY_END_DELIVERED", data.DAY_END_DELIVERED);
    reader.Optional("DAY_END_COINS_EARNED", data.DAY_END_COINS_EARNED);
    // One count a finished day, each a count of this game.
    if (data.DAY_END_DELIVERED.size() >= static_cast<std::size_t>(data.day)) {
        // The current day is not finished, so on day 4 up to three entries pass and on day 1 the
        // list must be empty.
        reader.At().Member("DAY_END_DELIVERED").Fail("expected at most one entry per finished day");
    }
    for (std::size_t i = 0; i < data.DAY_END_DELIVERED.size(); ++i) {
        if (data.DAY_END_DELIVERED[i] < 0 || data.DAY_END_DELIVERED[i] > MaxCount) {
            reader.At().Member("DAY_END_DELIVERED").Element(i).Fail("must be from 0 to " + std::to_string(MaxCount));
        }
    }
    // The counts run parallel to the kinds; a save where they do not would
    // fail on the first purchase instead of here.
    if (data.CURRENT_DESTINATIONS_BY_TYPE.size() != data.CURRENT_DESTINATIONS_TYPE.size()) {
        reader.At()
            .Member("CURRENT_DESTINATIONS_BY_TYPE")
            .Fail("expected one count per CURRENT_DESTINATIONS_TYPE entry");
    }
    // Matching lengths also carry the limit of one entry per finished day over to the coin list,
    // which has no length check of its own.
    if (data.DAY_END_COINS_EARNED.size() != data.DAY_END_DELIVERED.size()) {
        reader.At().Member("DAY_END_COINS_EARNED").Fail("expected one count per DAY_END_DELIVERED entry");
    }
    return data;
}

} // namespace drovenne
