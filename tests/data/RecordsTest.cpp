/*
 * Checks the records behind levels, maps and objectives: their defaults, the checks that only
 * warn, and the lookups by id or kind. A test fills a record's lists by hand, calls Init to build
 * the lookup from them and then queries it; after a list is edited, Init runs again. A missing
 * entry is answered differently by each record: a level throws std::out_of_range, a map lookup
 * gives a null pointer, and an objective gives key zero. An entry listed twice makes Init throw
 * DataError.
 */
#include "data/DataError.h"
#include "data/LevelData.h"
#include "data/MapData.h"
#include "data/ObjectivesData.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

using drovenne::DecorationType;
using drovenne::DestinationPackageType;
using drovenne::LevelId;

namespace {

// Gives a level that passes its checks without a warning: one hub and exactly four destination
// kinds. Tests start from it and spoil one thing, so whatever is then logged comes from that
// change.
drovenne::LevelConfig ValidLevel(LevelId id)
{
    drovenne::LevelConfig level;
    level.levelId = id;
    level.dcLevelData = {{{6, 2}, 10}};
    for (const auto kind : {DestinationPackageType::House1, DestinationPackageType::Cafe,
             DestinationPackageType::Factory, DestinationPackageType::School}) {
        level.destinationPackageTypeData.push_back({0.0F, kind});
    }
    return level;
}

TEST(LevelConfig, DefaultsAsAuthoredAndViewsFollowTheLists)
{
    const drovenne::LevelConfig level;
    EXPECT_EQ(level.LevelId(), LevelId::DrovenneHQ);
    EXPECT_EQ(level.LevelUIName(), pebblekit::LinglyKeys{});
    EXPECT_EQ(level.StarsToUnlock(), 0);
    EXPECT_EQ(level.SecondsToMaxDifficulty(), 1800.0F);
    EXPECT_EQ(level.PackagesToLoseForGameover(), 10);
    EXPECT_EQ(level.WarehousePos(), drovenne::GridIndex{});
    EXPECT_EQ(level.WarehouseStorageCapacity(), 20);
    EXPECT_EQ(level.CoinGeneratorType(), drovenne::CoinGeneratorType::PineTree);
    EXPECT_TRUE(level.DcLevelData().empty());
    EXPECT_EQ(drovenne::CostMultiplierLevelData{}.multiplier, 2);

    const auto valid = ValidLevel(LevelId::Paris);
    // ASSERT rather than EXPECT, because the next line indexes the first element and must not run
    // on an empty list.
    ASSERT_EQ(valid.DcLevelData().size(), 1u);
    EXPECT_EQ(valid.DcLevelData()[0].positionIndex, (drovenne::GridIndex{6, 2}));
    EXPECT_EQ(valid.DestinationPackageTypeData().size(), 4u);
}

TEST(LevelConfig, WarningsNeverFailTheLevel)
{
    // Each row gives the number of kinds, whether hubs are present, and which of the two warnings
    // must appear. Three and five sit on either side of the required four, and the last row
    // expects both warnings at once, so the first must not hide the second.
    const struct {
        int kinds;
        bool hubs;
        bool warnsKinds;
        bool warnsHubs;
    } cases[] = {{4, true, false, false}, {3, true, true, false}, {5, true, true, false}, {4, false, false, true},
        {0, false, true, true}};
    for (const auto& c : cases) {
        auto level = ValidLevel(LevelId::Paris);
        // Starting from four kinds, 3 drops School, 5 appends a default entry and 0 empties the
        // list.
        level.destinationPackageTypeData.resize(static_cast<std::size_t>(c.kinds));
        if (!c.hubs) {
            level.dcLevelData.clear();
        }
        // Created anew for each row, after the level is changed, so that it holds the messages of
        // this IsValid call alone.
        platform::LogCapture log;
        EXPECT_TRUE(level.IsValid());
        EXPECT_EQ(
            log.Contains(platform::LogLevel::Warning, "Destination Package Type Data should have exactly 4 entries"),
            c.warnsKinds)
            << c.kinds;
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "No Distribution Centres Present"), c.warnsHubs);
    }
}

TEST(LevelData, LooksUpByIdAndChecksEverySlot)
{
    drovenne::LevelData data;
    for (int i = 0; i < 5; ++i) {
        // The slot number serves as the id, which is why Tokyo is expected in slot 4 and London in
        // slot 3 below, while Bangkok has no slot.
        data.levelConfigs.emplace_back(ValidLevel(static_cast<LevelId>(i)));
    }
    data.Init();
    EXPECT_EQ(data.GetLevelConfig(LevelId::Tokyo).LevelId(), LevelId::Tokyo);
    // Comparing addresses shows that the lookup hands out the stored config itself and not a copy.
    EXPECT_EQ(&data.GetLevelConfig(LevelId::Tokyo), &*data.LevelConfigs()[4]);
    EXPECT_THROW(data.GetLevelConfig(LevelId::Bangkok), std::out_of_range);

    // The lookup survives a copy of the record.
    const drovenne::LevelData copy = data;
    // The address must lie in the copy's own list; a lookup that kept pointers into the source
    // record would fail here.
    EXPECT_EQ(&copy.GetLevelConfig(LevelId::London), &*copy.LevelConfigs()[3]);

    {
        platform::LogCapture log;
        EXPECT_TRUE(data.IsDataValid());
        EXPECT_TRUE(log.Lines().empty());
    }

    // Slot 3 becomes null and slot 4 is left with three kinds, which would earn a warning if it
    // were checked. The single log line expected below therefore also shows that the check stops
    // at the null slot.
    data.levelConfigs[3].reset();
    data.levelConfigs[4]->destinationPackageTypeData.pop_back();
    // Init has to pass over the null slot without failing; London then simply has no entry.
    data.Init();
    EXPECT_THROW(data.GetLevelConfig(LevelId::London), std::out_of_range);
    platform::LogCapture log;
    EXPECT_FALSE(data.IsDataValid());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "Level Config null at index : 3");
}

TEST(LevelData, DuplicateIdIsRefused)
{
    drovenne::LevelData data;
    data.levelConfigs = {ValidLevel(LevelId::DrovenneHQ), ValidLevel(LevelId::Paris), ValidLevel(LevelId::Paris)};
    EXPECT_THROW(data.Init(), drovenne::DataError);
}

TEST(MapData, LookupsGiveNothingForAMissingKind)
{
    drovenne::MapData map;
    // One entry or two in each list, so every lookup below can be asked for a kind that is there
    // and one that is not.
    map.destinationPackageConfigs = {
        {"House", DestinationPackageType::House1, pebblekit::LinglyKeys::HOUSE, 1.0F, {0.9F, 0.7F, 0.2F, 1.0F}, 1.2F}};
    map.coinGeneratorConfigs = {{"Geo park", drovenne::CoinGeneratorType::GeoPark, {}, 1.0F}};
    map.landmarkData.landmarks = {{drovenne::LandmarkType::EiffelTower}};
    map.decorationData.decorations = {{DecorationType::Windmill, {2, 2}}, {DecorationType::Airport, {6, 4}}};
    EXPECT_TRUE(map.GetDecorationKeys().empty()); // nothing until Init
    map.Init();

    ASSERT_NE(map.GetDestinationPackageConfig(DestinationPackageType::House1), nullptr);
    EXPECT_EQ(map.GetDestinationPackageConfig(DestinationPackageType::House1)->capacityUIYPosOffset, 1.2F);
    EXPECT_EQ(map.GetDestinationPackageConfig(DestinationPackageType::Cafe), nullptr);
    EXPECT_NE(map.GetCoinGeneratorConfig(drovenne::CoinGeneratorType::GeoPark), nullptr);
    EXPECT_EQ(map.GetCoinGeneratorConfig(drovenne::CoinGeneratorType::PineTree), nullptr);
    EXPECT_NE(map.GetLandmark(drovenne::LandmarkType::EiffelTower), nullptr);
    EXPECT_EQ(map.GetLandmark(drovenne::LandmarkType::BigBen), nullptr);
    ASSERT_NE(map.GetDecoration(DecorationType::Airport), nullptr);
    EXPECT_EQ(map.GetDecoration(DecorationType::Airport)->size, glm::ivec2(6, 4));
    EXPECT_EQ(map.GetDecoration(DecorationType::Mall), nullptr);
    // Vector equality also compares order, so the keys must come out as the list has them,
    // Windmill before Airport.
    EXPECT_EQ(
        map.GetDecorationKeys(), (std::vector<DecorationType>{DecorationType::Windmill, DecorationType::Airport}));

    // Init again rebuilds rather than refusing the kinds it already holds.
    EXPECT_NO_THROW(map.Init());
    const drovenne::MapData copy = map;
    // As with the levels, the copy must answer with its own element, here index 1 of its
    // decorations.
    EXPECT_EQ(copy.GetDecoration(DecorationType::Airport), &copy.decorationData.decorations[1]);
}

TEST(MapData, KindGivenTwiceIsRefused)
{
    // Builds a map in which one list alone holds a repeated kind, so a throw from Init can only
    // come from that list's check.
    const auto withTwice = [](auto addTwice) {
        drovenne::MapData map;
        addTwice(map);
        return map;
    };
    drovenne::MapData cases[] = {
        withTwice([](drovenne::MapData& m) {
            // Two default entries carry the same kind, whatever the default is, and that is enough
            // to make a duplicate. The other three cases rely on the same thing.
            m.landmarkData.landmarks = {{}, {}};
        }),
        withTwice([](drovenne::MapData& m) {
            m.decorationData.decorations = {{}, {}};
        }),
        withTwice([](drovenne::MapData& m) {
            m.destinationPackageConfigs = {{}, {}};
        }),
        withTwice([](drovenne::MapData& m) {
            m.coinGeneratorConfigs = {{}, {}};
        }),
    };
    for (auto& map : cases) {
        EXPECT_THROW(map.Init(), drovenne::DataError);
    }
}

TEST(ObjectivesData, MissingTypeGivesKeyZero)
{
    drovenne::ObjectivesData objectives;
    objectives.objectives = {
        {drovenne::ObjetiveType::NUMBER_OF_DAYS_OBJ, pebblekit::LinglyKeys::NUMBER_OF_DAYS_OBJ},
        {drovenne::ObjetiveType::NUMBER_OF_HUBS_OBJ, pebblekit::LinglyKeys::NUMBER_OF_HUBS_OBJ},
    };
    objectives.Init();
    EXPECT_EQ(objectives.GetLinglyKeys(drovenne::ObjetiveType::NUMBER_OF_HUBS_OBJ),
        pebblekit::LinglyKeys::NUMBER_OF_HUBS_OBJ);
    // DELIVERED_PACKAGES_OBJ was not listed above, so the answer is the key with value 0 instead
    // of an exception.
    EXPECT_EQ(static_cast<int>(objectives.GetLinglyKeys(drovenne::ObjetiveType::DELIVERED_PACKAGES_OBJ)), 0);

    // Passing push_back an element of its own vector is allowed by the standard library, even when
    // the vector has to grow.
    objectives.objectives.push_back(objectives.objectives.front());
    EXPECT_THROW(objectives.Init(), drovenne::DataError);
}

} // namespace
