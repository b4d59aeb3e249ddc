#include "data/GameplayData.h"

#include "data/JsonRead.h"
#include "data/LevelConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace drovenne {
namespace {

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
    auto list = nlohmann::json::array();
    for (const E value : values) {
        list.push_back(EnumName(value));
    }
    return list;
}

} // namespace

GameplayData::GameplayData(const LevelConfig& level) : levelId(level.levelId)
{
    for (const auto& kind : level.destinationPackageTypeData) {
        CURRENT_DESTINATIONS_TYPE.push_back(kind.destinationPackageType);
        CURRENT_DESTINATIONS_BY_TYPE.push_back(0);
    }
}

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
    ++CURRENT_DESTINATIONS_BY_TYPE.at(KindPosition(CURRENT_DESTINATIONS_TYPE, type));
    ++currentDestinations;
    Raise(&GameplayEvents::CurrentDestinationsChangeEvent, type);
}

int GameplayData::GetNumberOfDestinations(DestinationPackageType type) const
{
    return CURRENT_DESTINATIONS_BY_TYPE.at(KindPosition(CURRENT_DESTINATIONS_TYPE, type));
}

nlohmann::json GameplayData::ToJson() const
{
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
    };
}

GameplayData GameplayData::FromJson(const nlohmann::json& json)
{
    GameplayData data;
    // Saves from later versions may carry members this one does not know;
    // they are left alone rather than refused.
    json_read::ObjectReader reader(json, {});
    reader.Optional("levelId", data.levelId);
    reader.Optional("GAME_TIME_SCALE", data.GAME_TIME_SCALE);
    reader.Optional("GAME_TIME", data.GAME_TIME);
    reader.Optional("CURRENT_ENV_TYPES", data.CURRENT_ENV_TYPES);
    reader.Optional("EFFECTIVE_DAY_TIME", data.EFFECTIVE_DAY_TIME);
    reader.Optional("day", data.day);
    reader.Optional("packagesDelivered", data.packagesDelivered);
    reader.Optional("packagesLost", data.packagesLost);
    reader.Optional("currentCoins", data.currentCoins);
    reader.Optional("coinsEarned", data.coinsEarned);
    reader.Optional("trainCoinsEarned", data.trainCoinsEarned);
    reader.Optional("coinGeneratorCoinsEarned", data.coinGeneratorCoinsEarned);
    reader.Optional("currentDestinations", data.currentDestinations);
    reader.Optional("CURRENT_DESTINATIONS_TYPE", data.CURRENT_DESTINATIONS_TYPE);
    reader.Optional("CURRENT_DESTINATIONS_BY_TYPE", data.CURRENT_DESTINATIONS_BY_TYPE);
    reader.Optional("currentDC", data.currentDC);
    reader.Optional("currentCoinGenerators", data.currentCoinGenerators);
    reader.Optional("currentBridges", data.currentBridges);
    reader.Optional("totalStorageUpgrades", data.totalStorageUpgrades);
    reader.Optional("totalConnectionUpgrades", data.totalConnectionUpgrades);
    reader.Optional("packagesDeliveredBeforeUpgrade", data.packagesDeliveredBeforeUpgrade);
    reader.Optional("lastPackageLostTime", data.lastPackageLostTime);
    // The counts run parallel to the kinds; a save where they do not would
    // fail on the first purchase instead of here.
    if (data.CURRENT_DESTINATIONS_BY_TYPE.size() != data.CURRENT_DESTINATIONS_TYPE.size()) {
        reader.At()
            .Member("CURRENT_DESTINATIONS_BY_TYPE")
            .Fail("expected one count per CURRENT_DESTINATIONS_TYPE entry");
    }
    return data;
}

} // namespace drovenne
