#pragma once

#include "data/Enums.h"
#include "platform/core/Event.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace drovenne {

struct LevelConfig;

// The change events of a game's counters. They belong to the game's context,
// not to a record, so listeners subscribe once per game even when a fresh
// record is installed.
struct GameplayEvents {
    platform::Event<> DayChangeEvent;
    platform::Event<> PackagesDeliveredChangeEvent;
    platform::Event<> PackagesLostChangeEvent;
    platform::Event<> CurrentCoinsChangeEvent;
    platform::Event<> CurrentDcChangeEvent;
    platform::Event<> CurrentCoinGeneratorChangeEvent;
    platform::Event<DestinationPackageType> CurrentDestinationsChangeEvent;
};

// The counters of one game; saved and restored whole with a game in
// progress. Upper-case fields are read and written directly by the game loop;
// the others go through their properties. Setters store, then raise their
// event on the events the record is attached to, even when the value is
// unchanged; they never save.
class GameplayData {
public:
    GameplayData() = default;
    // A fresh game of the level: its destination kinds in order, one zero
    // count each, day 1, normal speed.
    explicit GameplayData(const LevelConfig& level);

private:
    LevelId levelId = LevelId::DrovenneHQ;

public:
    float GAME_TIME_SCALE = 1.0F;
    float GAME_TIME = 0.0F;
    std::vector<EnvironmentTypes> CURRENT_ENV_TYPES;
    // Fraction of the current day passed.
    float EFFECTIVE_DAY_TIME = 0.0F;

private:
    int day = 1;
    int packagesDelivered = 0;
    int packagesLost = 0;
    int currentCoins = 0;
    int coinsEarned = 0;
    int trainCoinsEarned = 0;
    int coinGeneratorCoinsEarned = 0;
    int currentDestinations = 0;

public:
    std::vector<DestinationPackageType> CURRENT_DESTINATIONS_TYPE;
    // Destinations bought per kind, parallel to CURRENT_DESTINATIONS_TYPE.
    std::vector<int> CURRENT_DESTINATIONS_BY_TYPE;

private:
    int currentDC = 0;
    int currentCoinGenerators = 0;
    int currentBridges = 0;
    int totalStorageUpgrades = 0;
    int totalConnectionUpgrades = 0;
    int packagesDeliveredBeforeUpgrade = 0;
    float lastPackageLostTime = 0.0F;

public:
    // Parcels delivered and coins earned, day bonus included, as counted at
    // the end of each finished day, one entry a day.
    std::vector<int> DAY_END_DELIVERED;
    std::vector<int> DAY_END_COINS_EARNED;

    LevelId CURRENT_LEVEL_ID() const { return levelId; }

    int DAY() const { return day; }
    void SetDAY(int value);
    int PACKAGES_DELIVERED() const { return packagesDelivered; }
    void SetPACKAGES_DELIVERED(int value);
    int PACKAGES_LOST() const { return packagesLost; }
    void SetPACKAGES_LOST(int value);
    int CURRENT_COINS() const { return currentCoins; }
    void SetCURRENT_COINS(int value);
    int CURRENT_DC() const { return currentDC; }
    void SetCURRENT_DC(int value);
    int CURRENT_COIN_GENERATORS() const { return currentCoinGenerators; }
    void SetCURRENT_COIN_GENERATORS(int value);

    int COINS_EARNED() const { return coinsEarned; }
    void SetCOINS_EARNED(int value) { coinsEarned = value; }
    int TRAIN_COINS_EARNED() const { return trainCoinsEarned; }
    void SetTRAIN_COINS_EARNED(int value) { trainCoinsEarned = value; }
    int COIN_GENERATOR_COINS_EARNED() const { return coinGeneratorCoinsEarned; }
    void SetCOIN_GENERATOR_COINS_EARNED(int value) { coinGeneratorCoinsEarned = value; }
    int CURRENT_BRIDGES() const { return currentBridges; }
    void SetCURRENT_BRIDGES(int value) { currentBridges = value; }
    int TOTAL_STORAGE_UPGRADES() const { return totalStorageUpgrades; }
    void SetTOTAL_STORAGE_UPGRADES(int value) { totalStorageUpgrades = value; }
    int TOTAL_CONNECTION_UPGRADES() const { return totalConnectionUpgrades; }
    void SetTOTAL_CONNECTION_UPGRADES(int value) { totalConnectionUpgrades = value; }
    int PACKAGES_DELIVERED_BEFORE_UPGRADE() const { return packagesDeliveredBeforeUpgrade; }
    void SetPACKAGES_DELIVERED_BEFORE_UPGRADE(int value) { packagesDeliveredBeforeUpgrade = value; }
    float LAST_PACKAGE_LOST_TIME() const { return lastPackageLostTime; }
    void SetLAST_PACKAGE_LOST_TIME(float value) { lastPackageLostTime = value; }

    int CURRENT_DESTINATIONS() const { return currentDestinations; }

    // One more destination of the kind, which must be one of the level's
    // (std::out_of_range otherwise); raises CurrentDestinationsChangeEvent.
    void AddDestination(DestinationPackageType type);
    // Destinations bought of the kind; std::out_of_range for another kind.
    int GetNumberOfDestinations(DestinationPackageType type) const;

    // The events the setters raise from now on; none (the default, and a
    // record read from JSON) raises nothing. Not part of the record's value.
    void AttachEvents(GameplayEvents* gameplayEvents) { events.target = gameplayEvents; }

    // Every field under its own name; enumerations by name.
    nlohmann::json ToJson() const;
    // The inverse of ToJson. A member left out keeps its initial value;
    // a wrong type or an unknown enumeration name throws DataError naming the
    // member's JSON path.
    static GameplayData FromJson(const nlohmann::json& json);

    friend bool operator==(const GameplayData&, const GameplayData&) = default;

private:
    template <typename... Args> void Raise(platform::Event<Args...> GameplayEvents::*event, const Args&... args)
    {
        if (events.target != nullptr) {
            (events.target->*event).Raise(args...);
        }
    }

    // Compares equal always, so records compare by their counters alone.
    struct EventsLink {
        GameplayEvents* target = nullptr;
        friend bool operator==(const EventsLink&, const EventsLink&) { return true; }
    };
    EventsLink events;
};

} // namespace drovenne
