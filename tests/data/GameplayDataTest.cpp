/*
 * Checks the record of a running game: how it starts from a level, how changes to it raise events,
 * and how it survives a trip through JSON. The destination kinds come from the level config, and a
 * second list holds one count per kind at the same index, so both must keep equal length and
 * order. Setters and AddDestination raise events through a GameplayEvents object that is attached
 * separately and takes no part in equality or saving. Loading accepts missing members but refuses
 * wrong types, unknown names and lists that contradict each other.
 */
#include "data/GameplayData.h"
#include "data/DataError.h"
#include "data/LevelConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

using drovenne::DestinationPackageType;
using drovenne::GameplayData;

namespace {

// The level shared by these tests. The order of the kinds matters: Cafe, School and Garage become
// count indexes 0, 1 and 2. Hospital must stay out, because a later test relies on it being
// refused.
drovenne::LevelConfig Level()
{
    drovenne::LevelConfig level;
    level.levelId = drovenne::LevelId::Tokyo;
    level.destinationPackageTypeData = {{0.0F, DestinationPackageType::Cafe}, {30.0F, DestinationPackageType::School},
        {60.0F, DestinationPackageType::Garage}};
    return level;
}

TEST(GameplayData, StartsAFreshGameOfTheLevel)
{
    const GameplayData data(Level());
    EXPECT_EQ(data.CURRENT_LEVEL_ID(), drovenne::LevelId::Tokyo);
    EXPECT_EQ(data.GAME_TIME_SCALE, 1.0F);
    EXPECT_EQ(data.DAY(), 1);
    // The kinds are taken over in the level's order, and the count list below starts with one zero
    // for each of them.
    EXPECT_EQ(data.CURRENT_DESTINATIONS_TYPE,
        (std::vector<DestinationPackageType>{
            DestinationPackageType::Cafe, DestinationPackageType::School, DestinationPackageType::Garage}));
    EXPECT_EQ(data.CURRENT_DESTINATIONS_BY_TYPE, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(data.CURRENT_COINS(), 0);
    EXPECT_EQ(data.LAST_PACKAGE_LOST_TIME(), 0.0F);
    EXPECT_TRUE(data.CURRENT_ENV_TYPES.empty());
}

// Runs the same sequence over six setter and getter pairs, each with its own event. Setting an
// equal value still raises the event, so a listener cannot take an event as proof that the number
// changed.
TEST(GameplayData, SettersStoreThenRaiseEvenWhenUnchanged)
{
    struct Case {
        const char* name;
        // A reference to a member of the events object below, which therefore has to be declared
        // before the table and outlive it.
        platform::Event<>& event;
        // Holds a pointer to a member function; the call passes the record as first argument, so
        // set(data, 7) runs the setter on data.
        std::function<void(GameplayData&, int)> set;
        std::function<int(const GameplayData&)> get;
    };
    drovenne::GameplayEvents events;
    const Case cases[] = {
        {"DAY", events.DayChangeEvent, &GameplayData::SetDAY, &GameplayData::DAY},
        {"PACKAGES_DELIVERED", events.PackagesDeliveredChangeEvent, &GameplayData::SetPACKAGES_DELIVERED,
            &GameplayData::PACKAGES_DELIVERED},
        {"PACKAGES_LOST", events.PackagesLostChangeEvent, &GameplayData::SetPACKAGES_LOST,
            &GameplayData::PACKAGES_LOST},
        {"CURRENT_COINS", events.CurrentCoinsChangeEvent, &GameplayData::SetCURRENT_COINS,
            &GameplayData::CURRENT_COINS},
        {"CURRENT_DC", events.CurrentDcChangeEvent, &GameplayData::SetCURRENT_DC, &GameplayData::CURRENT_DC},
        {"CURRENT_COIN_GENERATORS", events.CurrentCoinGeneratorChangeEvent, &GameplayData::SetCURRENT_COIN_GENERATORS,
            &GameplayData::CURRENT_COIN_GENERATORS},
    };
    for (const auto& c : cases) {
        // A new record for each row, without attached events, so no earlier row can affect this
        // one.
        GameplayData data(Level());
        std::vector<int> seen;
        // Declared after data and seen, so it is destroyed before them. The handler refers to
        // both, while the events object lives on into the next row.
        platform::ScopedSubscriptions subscriptions;
        // Reads the value through the getter while the event is being raised. The three calls
        // below add nothing, then 7, then 7, which gives {7, 7}.
        subscriptions.Add(c.event, [&] { seen.push_back(c.get(data)); });
        c.set(data, 7); // no events attached yet: nothing raised
        data.AttachEvents(&events);
        c.set(data, 7);
        c.set(data, 7);
        EXPECT_EQ(seen, (std::vector<int>{7, 7})) << c.name;
    }
}

// The attached pointer belongs to the running program, not to the saved state. A record with
// events therefore equals one without, and the copy made by FromJson, which is given no events,
// equals its source.
TEST(GameplayData, AttachedEventsAreNotPartOfTheRecordsValue)
{
    drovenne::GameplayEvents events;
    GameplayData attached(Level());
    attached.AttachEvents(&events);
    EXPECT_EQ(attached, GameplayData(Level()));
    EXPECT_EQ(GameplayData::FromJson(attached.ToJson()), attached);
}

// AddDestination finds the kind's index, raises that count and then raises an event carrying the
// kind.
TEST(GameplayData, DestinationsCountPerKind)
{
    GameplayData data(Level());
    drovenne::GameplayEvents events;
    data.AttachEvents(&events);
    std::vector<std::pair<DestinationPackageType, int>> seen;
    platform::ScopedSubscriptions subscriptions;
    // Asks for the count inside the handler, so the recorded pairs show that it is updated before
    // the event is raised. Two School calls give 1 then 2, and the Garage call gives 1.
    subscriptions.Add(events.CurrentDestinationsChangeEvent,
        [&](DestinationPackageType type) { seen.emplace_back(type, data.GetNumberOfDestinations(type)); });

    data.AddDestination(DestinationPackageType::School);
    data.AddDestination(DestinationPackageType::School);
    data.AddDestination(DestinationPackageType::Garage);
    EXPECT_EQ(data.CURRENT_DESTINATIONS_BY_TYPE, (std::vector<int>{0, 2, 1}));
    // The total is the sum over the kinds, here 0 + 2 + 1.
    EXPECT_EQ(data.CURRENT_DESTINATIONS(), 3);
    EXPECT_EQ(data.GetNumberOfDestinations(DestinationPackageType::Cafe), 0);
    EXPECT_EQ(seen,
        (std::vector<std::pair<DestinationPackageType, int>>{{DestinationPackageType::School, 1},
            {DestinationPackageType::School, 2}, {DestinationPackageType::Garage, 1}}));

    // A kind the level does not offer is refused without touching the counts.
    EXPECT_THROW(data.AddDestination(DestinationPackageType::Hospital), std::out_of_range);
    // Asking for the count of a kind not in the level throws too, rather than giving 0, so callers
    // have to ask for offered kinds.
    EXPECT_THROW(data.GetNumberOfDestinations(DestinationPackageType::Hospital), std::out_of_range);
    EXPECT_EQ(data.CURRENT_DESTINATIONS(), 3);
    // Still three entries, so the refused call raised no event.
    EXPECT_EQ(seen.size(), 3u);
}

// Gives the fields values that differ from a fresh game, so one that is dropped on saving or
// loading breaks the final comparison. A new field needs a line here for the same protection.
TEST(GameplayData, SavesAndRestoresEveryField)
{
    GameplayData data(Level());
    data.GAME_TIME_SCALE = 2.0F;
    data.GAME_TIME = 95.25F;
    data.CURRENT_ENV_TYPES = {drovenne::EnvironmentTypes::Rain, drovenne::EnvironmentTypes::Night};
    data.EFFECTIVE_DAY_TIME = 0.175F;
    data.SetDAY(4);
    data.SetPACKAGES_DELIVERED(61);
    data.SetPACKAGES_LOST(3);
    data.SetCURRENT_COINS(1234);
    data.SetCOINS_EARNED(5000);
    data.SetTRAIN_COINS_EARNED(40);
    data.SetCOIN_GENERATOR_COINS_EARNED(300);
    data.AddDestination(DestinationPackageType::Garage);
    data.SetCURRENT_DC(2);
    data.SetCURRENT_COIN_GENERATORS(1);
    data.SetCURRENT_BRIDGES(1);
    data.SetTOTAL_STORAGE_UPGRADES(5);
    data.SetTOTAL_CONNECTION_UPGRADES(6);
    data.SetPACKAGES_DELIVERED_BEFORE_UPGRADE(17);
    data.SetLAST_PACKAGE_LOST_TIME(80.5F);
    // The lengths are bound by the loading rules: both day-end lists must match, and with DAY at 4
    // at most three days are finished. A fourth entry would make FromJson throw.
    data.DAY_END_DELIVERED = {10, 25, 40};
    data.DAY_END_COINS_EARNED = {900, 2100, 3600};

    const nlohmann::json saved = data.ToJson();
    // Enums are written by name instead of number, so a save does not depend on the order of the
    // enum values.
    EXPECT_EQ(saved.at("levelId"), "Tokyo");
    EXPECT_EQ(saved.at("CURRENT_ENV_TYPES"), nlohmann::json::parse(R"(["Rain", "Night"])"));
    EXPECT_EQ(saved.at("CURRENT_DESTINATIONS_BY_TYPE"), nlohmann::json::parse("[0, 0, 1]"));
    // Fixes the number of top-level members, so a field added to or dropped from the save has to
    // be acknowledged here.
    EXPECT_EQ(saved.size(), 24u);
    // Goes through text and back instead of handing over the JSON object directly, so the numbers
    // must also survive being printed and parsed.
    EXPECT_EQ(GameplayData::FromJson(nlohmann::json::parse(saved.dump())), data);
}

// Returns the DataError text, or "no error" if the record loads. The parse call comes first and
// throws its own exception type, which is not caught here, so the rows below must be well-formed
// JSON.
std::string LoadError(const char* text)
{
    try {
        GameplayData::FromJson(nlohmann::json::parse(text));
    } catch (const drovenne::DataError& error) {
        return error.what();
    }
    return "no error";
}

// Messages start at the JSON path, with no file name, because FromJson receives a value and not a
// file. The day-end rows show the limit: day 3 allows two entries, so those rows fail for their
// other fault, while day 2 has one finished day and refuses two.
TEST(GameplayData, RefusesABrokenSave)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[]", "/: expected an object"},
        {R"({"day": "4"})", "/day: expected an integer"},
        {R"({"levelId": "Atlantis"})", "/levelId: unknown LevelId \"Atlantis\""},
        {R"({"CURRENT_ENV_TYPES": ["Day", "Snow"]})", "/CURRENT_ENV_TYPES/1: unknown EnvironmentTypes \"Snow\""},
        {R"({"CURRENT_DESTINATIONS_TYPE": ["Cafe"], "CURRENT_DESTINATIONS_BY_TYPE": []})",
            "/CURRENT_DESTINATIONS_BY_TYPE: expected one count per CURRENT_DESTINATIONS_TYPE entry"},
        {R"({"day": 3, "DAY_END_DELIVERED": [3, 8], "DAY_END_COINS_EARNED": [100]})",
            "/DAY_END_COINS_EARNED: expected one count per DAY_END_DELIVERED entry"},
        {R"({"day": 2, "DAY_END_DELIVERED": [3, 8], "DAY_END_COINS_EARNED": [100, 200]})",
            "/DAY_END_DELIVERED: expected at most one entry per finished day"},
        {R"({"day": 3, "DAY_END_DELIVERED": [3, -8], "DAY_END_COINS_EARNED": [100, 200]})",
            "/DAY_END_DELIVERED/1: must be from 0 to 100000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadError(c.text), c.message) << c.text;
    }
    // Members left out keep their initial values.
    const GameplayData partial = GameplayData::FromJson(nlohmann::json::parse(R"({"levelId": "Cairo", "day": 3})"));
    // These two come from the JSON; the time scale below was left out and keeps the 1 of a fresh
    // game.
    EXPECT_EQ(partial.CURRENT_LEVEL_ID(), drovenne::LevelId::Cairo);
    EXPECT_EQ(partial.DAY(), 3);
    EXPECT_EQ(partial.GAME_TIME_SCALE, 1.0F);
}

} // namespace
