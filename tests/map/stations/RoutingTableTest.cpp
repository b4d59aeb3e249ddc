/*
 * Runs the game's routing on small hand-made networks and compares the resulting table with routes
 * written as station names. Each RoutingCase describes a network, the station to refresh and what
 * its table held before. The test builds that network, gives the game's search and the reference
 * search equal copies of the earlier table, and turns the game's node pointers back into names for
 * comparison. The game's table must also equal the reference table, so the expected routes hold
 * for both searches.
 */
#include "map/stations/RoutingTable.h"
#include "map/grid/ConnectionNode.h"
#include "map/stations/ReferenceRouting.h"
#include "map/stations/RoutingNetworks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace drovenne {
namespace {

using Kind = DestinationPackageType;
using Type = ConnectedStationType;

// Names must be unique within a case and free of spaces, since routes are compared as names joined
// by spaces. Positions must differ too, because a station is looked up by its node.
struct StationSpec {
    std::string name;
    GridIndex at;
    Type type;
    // Handed on for hubs and warehouses as well, but it has a meaning only for destinations.
    Kind kind = Kind::House1;
};

// A route written as the names of its stations, "W H D".
using ExpectedTable = std::map<Kind, std::vector<std::string>>;

// The label also becomes the test's name once punctuation is replaced, so two labels must differ
// in more than punctuation.
struct RoutingCase {
    std::string label;
    std::vector<StationSpec> stations;
    // Connections in the order they are made.
    std::vector<std::pair<std::string, std::string>> connections;
    // Name of the station whose table is rebuilt; it must be among the stations, or the lookup
    // throws.
    std::string refreshed;
    // The kinds the level asks for, which need not have a destination in the network.
    std::vector<Kind> levelKinds;
    // Kinds the table already holds from an earlier rebuild.
    std::vector<Kind> earlierKinds;
    // A kind with an empty list differs from a kind left out. An unconnected cafe gives Cafe an
    // empty list, while a level kind with no destination on the map has no entry. The refreshed
    // station does not count as its own destination.
    ExpectedTable expected;
};

// Fewest hops decide which routes stay, not grid distance: W to D1 at (12,4) is one hop over
// distance 16 and beats two hops to D2 at distance 8. Among routes with equal hops the order is
// part of the expectation. Here the farther destination is listed first: A at 16 comes before B at
// 8, and with A at 8 and B at 16 the order turns round. At equal distances the later station in
// the list comes first. The two cases with a cafe on the way differ only in connection order and
// expect the same result.
const std::vector<RoutingCase> routingCases = {
    {"no destination empties the table",
        {{"W", {0, 0}, Type::Warehouse}, {"H", {8, 0}, Type::DC}, {"G", {16, 0}, Type::DC}}, {{"W", "H"}, {"H", "G"}},
        "W", {Kind::House1, Kind::Cafe}, {Kind::House1, Kind::Garage}, {}},
    {"a destination alone in the network has an empty table",
        {{"W", {0, 0}, Type::Warehouse}, {"H", {8, 0}, Type::DC}, {"D", {16, 0}, Type::Destination, Kind::Cafe}},
        {{"W", "H"}, {"H", "D"}}, "D", {Kind::Cafe}, {Kind::Cafe}, {}},
    {"an unreachable kind keeps an empty entry",
        {{"W", {0, 0}, Type::Warehouse}, {"H", {8, 0}, Type::DC}, {"D", {16, 0}, Type::Destination},
            {"C", {-8, 0}, Type::Destination, Kind::Cafe}},
        {{"W", "H"}, {"H", "D"}}, "W", {Kind::House1, Kind::Cafe}, {}, {{Kind::House1, {"W H D"}}, {Kind::Cafe, {}}}},
    {"only the one-hop route survives when the nearer destination is further in hops",
        {{"W", {0, 0}, Type::Warehouse}, {"H", {4, 0}, Type::DC}, {"D1", {12, 4}, Type::Destination},
            {"D2", {8, 0}, Type::Destination}},
        {{"W", "H"}, {"H", "D1"}, {"H", "D2"}, {"W", "D1"}}, "W", {Kind::House1}, {}, {{Kind::House1, {"W D1"}}}},
    {"only the one-hop route survives when the nearer destination is the one joined directly",
        {{"W", {0, 0}, Type::Warehouse}, {"H", {4, 0}, Type::DC}, {"D1", {4, 4}, Type::Destination},
            {"D2", {12, 0}, Type::Destination}},
        {{"W", "H"}, {"H", "D1"}, {"H", "D2"}, {"W", "D1"}}, "W", {Kind::House1}, {}, {{Kind::House1, {"W D1"}}}},
    {"a route through a hub is tried before one through a destination found first",
        {{"S", {0, 0}, Type::DC}, {"C", {4, 0}, Type::Destination, Kind::Cafe}, {"H", {0, 4}, Type::DC},
            {"T", {4, 4}, Type::Destination}},
        {{"S", "C"}, {"S", "H"}, {"C", "T"}, {"H", "T"}}, "S", {Kind::House1, Kind::Cafe}, {},
        {{Kind::House1, {"S H T", "S C T"}}, {Kind::Cafe, {"S C"}}}},
    {"a route through a hub is tried before one through a destination found later",
        {{"S", {0, 0}, Type::DC}, {"C", {4, 0}, Type::Destination, Kind::Cafe}, {"H", {0, 4}, Type::DC},
            {"T", {4, 4}, Type::Destination}},
        {{"S", "H"}, {"S", "C"}, {"H", "T"}, {"C", "T"}}, "S", {Kind::House1, Kind::Cafe}, {},
        {{Kind::House1, {"S H T", "S C T"}}, {Kind::Cafe, {"S C"}}}},
    {"equally short routes to two destinations: the later found through a hub goes first",
        {{"S", {0, 0}, Type::DC}, {"H1", {0, 4}, Type::DC}, {"H2", {4, 0}, Type::DC}, {"A", {0, 16}, Type::Destination},
            {"B", {8, 0}, Type::Destination}},
        {{"S", "H1"}, {"S", "H2"}, {"H1", "A"}, {"H2", "B"}}, "S", {Kind::House1}, {},
        {{Kind::House1, {"S H1 A", "S H2 B"}}}},
    {"equally short routes to two destinations the other way round on the grid",
        {{"S", {0, 0}, Type::DC}, {"H1", {0, 4}, Type::DC}, {"H2", {4, 0}, Type::DC}, {"A", {0, 8}, Type::Destination},
            {"B", {16, 0}, Type::Destination}},
        {{"S", "H1"}, {"S", "H2"}, {"H1", "A"}, {"H2", "B"}}, "S", {Kind::House1}, {},
        {{Kind::House1, {"S H2 B", "S H1 A"}}}},
    {"equally near destinations are tried in list order",
        {{"S", {0, 0}, Type::DC}, {"H1", {0, 4}, Type::DC}, {"H2", {4, 0}, Type::DC}, {"A", {0, 8}, Type::Destination},
            {"B", {8, 0}, Type::Destination}},
        {{"S", "H1"}, {"S", "H2"}, {"H1", "A"}, {"H2", "B"}}, "S", {Kind::House1}, {},
        {{Kind::House1, {"S H2 B", "S H1 A"}}}},
    {"kinds of the level without destinations are removed, others are rebuilt",
        {{"W", {0, 0}, Type::Warehouse}, {"H", {8, 0}, Type::DC}, {"D", {16, 0}, Type::Destination}},
        {{"W", "H"}, {"H", "D"}}, "W", {Kind::House1, Kind::Cafe, Kind::School}, {Kind::House1, Kind::Cafe},
        {{Kind::House1, {"W H D"}}}},
};

// GoogleTest finds this by argument type, so it must stay in the namespace of RoutingCase. Without
// it a failure would print the parameter as raw bytes.
void PrintTo(const RoutingCase& routingCase, std::ostream* out) { *out << routingCase.label; }

class RoutingTableCases : public ::testing::TestWithParam<RoutingCase> { };

// Nodes W, H and D give "W H D", and an empty path gives an empty string. A node that is no
// station of the case makes at() throw, which fails the test.
std::string Named(const RoutingPath& path, const std::map<const ConnectionNode*, std::string>& names)
{
    std::string text;
    for (const ConnectionNode* node : path) {
        text += (text.empty() ? "" : " ") + names.at(node);
    }
    return text;
}

TEST_P(RoutingTableCases, BuildsTheTable)
{
    const RoutingCase& routingCase = GetParam();
    reference::StationNetwork network;
    std::map<std::string, int> numbers;
    std::map<const ConnectionNode*, std::string> names;
    for (const StationSpec& station : routingCase.stations) {
        // Stations come before connections because Join takes station numbers. Two maps are
        // filled: name to number for reading the case, and node address to name for reading the
        // result.
        const int number = network.AddStation(station.at, station.type, station.kind);
        numbers[station.name] = number;
        names[&network.Node(number)] = station.name;
    }
    // Made in the written order, which some cases vary on purpose. A misspelt name throws here
    // instead of quietly adding a station.
    for (const auto& [a, b] : routingCase.connections) {
        network.Join(numbers.at(a), numbers.at(b));
    }
    network.destinationPackageTypes = routingCase.levelKinds;
    ConnectionNode& start = network.Node(numbers.at(routingCase.refreshed));

    // An earlier table holds a stale route in each kind it names.
    RoutingTable earlier;
    for (const Kind kind : routingCase.earlierKinds) {
        // A route from the start to itself is in no expected table, so one that survived the
        // rebuild would show up as "W W".
        earlier[kind].push_back({&start, &start});
    }
    // Separate copies, so neither search sees the other's result and both begin with the same
    // stale routes.
    RoutingTable game = earlier;
    RoutingTable plain = earlier;
    RefreshShortestPaths(game, start, network.Network());
    reference::ReferenceRouting().RefreshPaths(plain, start, network.Network());

    ExpectedTable actual;
    for (const auto& [kind, paths] : game) {
        // Creates the entry even when there are no paths, so a kind with an empty list is not
        // mistaken for a missing one.
        auto& named = actual[kind];
        for (const RoutingPath& path : paths) {
            named.push_back(Named(path, names));
        }
    }
    // Both checks run even if the first fails. If only the second fails, the game matches the
    // written routes and the reference search is the one that differs.
    EXPECT_EQ(actual, routingCase.expected);
    EXPECT_EQ(game, plain) << "the plain search disagrees";
}

INSTANTIATE_TEST_SUITE_P(Routing, RoutingTableCases, ::testing::ValuesIn(routingCases),
    [](const ::testing::TestParamInfo<RoutingCase>& param) {
        std::string name;
        for (const char c : param.param.label) {
            // GoogleTest accepts only letters, digits and underscores in these names, so "one-hop"
            // becomes "one_hop". The cast is needed because isalnum is undefined for negative char
            // values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

} // namespace
} // namespace drovenne
