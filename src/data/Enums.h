/*
 * Defines the value sets of the game and its data files, with lookups between a value and its
 * name. Each enumeration has a name table through EnumNames, and the function templates index or
 * search that table, so position in the table and numeric value must agree. A new value therefore
 * goes at the end of its enumeration and, in the same change, at the end of its name list.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace drovenne {

// The number is also the level's place in the list: LoadLevelFiles sorts the files by name and
// demands that file i holds level i. ParseEnum matches names letter for letter, so Instanbul must
// be written just so.
enum class LevelId {
    DrovenneHQ = 0,
    Paris = 1,
    NewYork = 2,
    London = 3,
    Tokyo = 4,
    Berlin = 5,
    Instanbul = 6,
    Melbourne = 7,
    Cairo = 8,
    LosAngeles = 9,
    Bangkok = 10,
};

enum class ConnectedStationType { Warehouse = 0, DC = 1, Destination = 2 };
enum class NonConnectedStationType { CoinGenerators = 0 };
enum class ConnectedStationUpgradeType { Connection = 0, Storage = 1 };

// Related kinds are not neighbours: Hotel3 is 11 while Hotel1 is 15, so one kind cannot be worked
// out from another's number.
enum class DestinationPackageType {
    House1 = 0,
    Factory = 1,
    Cafe = 2,
    Pizzeria = 3,
    Garage = 4,
    PostOffice = 5,
    Library = 6,
    FoodFactory = 7,
    Police = 8,
    Hospital = 9,
    School = 10,
    Hotel3 = 11,
    BarberShop = 12,
    PetShop = 13,
    House2 = 14,
    Hotel1 = 15,
    Hotel2 = 16,
    FashionShop = 17,
};

enum class CoinGeneratorType { PineTree = 0, GeoPark = 1 };
enum class EnvironmentTypes { Day = 0, Rain = 1, Night = 2 };
enum class MapEntityType { Station = 0, Landmark = 1, River = 2, Railway = 3, Decoration = 4, CostMultiplier = 5 };
enum class GameplayTimeScaleState { Play = 0, Pause = 1, FastForward = 2 };
// The modal panels of a running game; the rating prompt sits on the
// game-over card.
enum class GamePanel { Pause = 0, Gameover = 1, Rating = 2 };
enum class RatingButtonType { Rate = 0, Later = 1, No = 2 };

// Unnumbered values count up from ControlTower, which brings DemocracyMonument to 20. WatArun
// states the 21 it would get anyway; a value inserted before it without raising that number would
// make two values share 21, which the compiler accepts.
enum class LandmarkType {
    ControlTower = 0,
    CyberHouse,
    StatueOfLiberty,
    WTC,
    ArcOfTriumph,
    EiffelTower,
    BigBen,
    LondonEye,
    Sensoji1,
    Sensoji2,
    BerlinTvTower,
    BrandenburgGate,
    BlueMosque,
    Hippodrome,
    EurekaTower,
    FlinderStation,
    Pyramid,
    Sphinx,
    CityHall,
    CapitolRecords,
    DemocracyMonument,
    WatArun = 21,
};

// The last value's 19 is written out and must rise with each value added before it. Library and
// Pyramid also occur in other enumerations, which enum class allows.
enum class DecorationType {
    Airport = 0,
    Mall,
    Theatre,
    Library,
    TradeZone,
    Pyramid,
    BigGarden,
    CastleGarden,
    FountainGarden,
    ArabianGarden1,
    ArabianGarden2,
    PineGarden1,
    PineGarden2,
    SmallGarden1,
    StraightGarden,
    Windmill,
    MountainSmall,
    MountainLarge1,
    MountainLarge2,
    MountainLarge3 = 19,
};

enum class ObjetiveType {
    DELIVERED_PACKAGES_OBJ = 0,
    NUMBER_OF_DAYS_OBJ,
    NUMBER_OF_DESTINATIONS_OBJ,
    NUMBER_OF_HUBS_OBJ,
    NUMBER_OF_STORAGE_UPGRADES_OBJ,
    NUMBER_OF_CONNECTION_UPGRADES_OBJ = 5,
};

// Names of each enumeration's values, indexed by value, and of the
// enumeration itself. Values run from 0 without gaps, which every enumeration
// above keeps.
template <typename E> struct EnumNames;

// The # turns the type into its text, and to_array takes its length from the names given, so
// EnumCount follows the list and not the enumeration. EnumNames has no general definition, so
// using a type without such a line does not compile.
#define DROVENNE_ENUM_NAMES(Type, ...)                                                                                 \
    template <> struct EnumNames<Type> {                                                                               \
        static constexpr std::string_view typeName = #Type;                                                            \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__});                                  \
    };

DROVENNE_ENUM_NAMES(LevelId, "DrovenneHQ", "Paris", "NewYork", "London", "Tokyo", "Berlin", "Instanbul", "Melbourne",
    "Cairo", "LosAngeles", "Bangkok")
DROVENNE_ENUM_NAMES(ConnectedStationType, "Warehouse", "DC", "Destination")
DROVENNE_ENUM_NAMES(NonConnectedStationType, "CoinGenerators")
DROVENNE_ENUM_NAMES(ConnectedStationUpgradeType, "Connection", "Storage")
DROVENNE_ENUM_NAMES(DestinationPackageType, "House1", "Factory", "Cafe", "Pizzeria", "Garage", "PostOffice", "Library",
    "FoodFactory", "Police", "Hospital", "School", "Hotel3", "BarberShop", "PetShop", "House2", "Hotel1", "Hotel2",
    "FashionShop")
DROVENNE_ENUM_NAMES(CoinGeneratorType, "PineTree", "GeoPark")
DROVENNE_ENUM_NAMES(EnvironmentTypes, "Day", "Rain", "Night")
DROVENNE_ENUM_NAMES(MapEntityType, "Station", "Landmark", "River", "Railway", "Decoration", "CostMultiplier")
DROVENNE_ENUM_NAMES(GameplayTimeScaleState, "Play", "Pause", "FastForward")
DROVENNE_ENUM_NAMES(GamePanel, "Pause", "Gameover", "Rating")
DROVENNE_ENUM_NAMES(RatingButtonType, "Rate", "Later", "No")
DROVENNE_ENUM_NAMES(LandmarkType, "ControlTower", "CyberHouse", "StatueOfLiberty", "WTC", "ArcOfTriumph", "EiffelTower",
    "BigBen", "LondonEye", "Sensoji1", "Sensoji2", "BerlinTvTower", "BrandenburgGate", "BlueMosque", "Hippodrome",
    "EurekaTower", "FlinderStation", "Pyramid", "Sphinx", "CityHall", "CapitolRecords", "DemocracyMonument", "WatArun")
DROVENNE_ENUM_NAMES(DecorationType, "Airport", "Mall", "Theatre", "Library", "TradeZone", "Pyramid", "BigGarden",
    "CastleGarden", "FountainGarden", "ArabianGarden1", "ArabianGarden2", "PineGarden1", "PineGarden2", "SmallGarden1",
    "StraightGarden", "Windmill", "MountainSmall", "MountainLarge1", "MountainLarge2", "MountainLarge3")
DROVENNE_ENUM_NAMES(ObjetiveType, "DELIVERED_PACKAGES_OBJ", "NUMBER_OF_DAYS_OBJ", "NUMBER_OF_DESTINATIONS_OBJ",
    "NUMBER_OF_HUBS_OBJ", "NUMBER_OF_STORAGE_UPGRADES_OBJ", "NUMBER_OF_CONNECTION_UPGRADES_OBJ")

#undef DROVENNE_ENUM_NAMES

template <typename E> constexpr int EnumCount() { return static_cast<int>(EnumNames<E>::names.size()); }

// The value's name, or "?" for a value outside the enumeration.
template <typename E> constexpr std::string_view EnumName(E value)
{
    // A negative value turns into a huge unsigned one, so a single comparison covers both ends.
    // LevelId has 11 names: 10 gives Bangkok, 11 gives the question mark.
    const auto i = static_cast<std::size_t>(value);
    return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : std::string_view("?");
}

// Gives an owned string, which can be joined into messages with +.
template <typename E> std::string EnumNameString(E value) { return std::string(EnumName(value)); }

// Exact, case-sensitive match of a value's name.
template <typename E> constexpr std::optional<E> ParseEnum(std::string_view name)
{
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) {
            // The index is the value: for DestinationPackageType, Cafe is found at 2 and becomes
            // 2, while cafe finds nothing.
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

} // namespace drovenne
