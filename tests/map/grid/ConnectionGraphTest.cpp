/*
 * Exercises a graph that hands out one node per grid index and records each connection in the
 * nodes at both its ends. The fixture fetches five nodes up front; the tests join pairs of them
 * through Join and read the outcome back from the nodes themselves. Replacement, removal and
 * neighbour order are checked from the node side, since that is where the keyed entries live.
 */
#include "map/grid/ConnectionGraph.h"
#include "data/GameContext.h"
#include "map/stations/Connection.h"

#include <gtest/gtest.h>

#include <vector>

namespace drovenne {
namespace {

class StationGraph : public ::testing::Test {
protected:
    // SetNodes has to run first: AddConnection receives only the connection and must learn both
    // ends from it.
    Connection& Join(Connection& connection, ConnectionNode& start, ConnectionNode& end)
    {
        connection.SetNodes(start, end);
        graph.AddConnection(connection);
        return connection;
    }

    static std::vector<ConnectionNode*> Keys(const ConnectionNode& node)
    {
        std::vector<ConnectionNode*> keys;
        for (ConnectionNode* key : node.GetConnectionsKeys()) {
            keys.push_back(key);
        }
        return keys;
    }

    GameContext context;
    ConnectionGraph graph;
    // These references are initialised from graph, so graph must stay declared above them.
    ConnectionNode& a = graph.GetNode({0, 0});
    ConnectionNode& b = graph.GetNode({8, 0});
    ConnectionNode& c = graph.GetNode({0, 8});
    ConnectionNode& d = graph.GetNode({-8, 0});
    ConnectionNode& e = graph.GetNode({0, -8});
};

TEST_F(StationGraph, GetNodeGivesOneNodePerIndex)
{
    EXPECT_EQ(&graph.GetNode({8, 0}), &b);
    EXPECT_EQ(b.Index(), (GridIndex{8, 0}));
    EXPECT_NE(&a, &b);
}

TEST_F(StationGraph, AConnectionIsStoredInBothEnds)
{
    Connection ab{context};
    Join(ab, a, b);
    EXPECT_EQ(a.Connections(b), &ab);
    EXPECT_EQ(b.Connections(a), &ab);
    EXPECT_EQ(a.TotalConnections(), 1);
    EXPECT_EQ(b.TotalConnections(), 1);
    EXPECT_EQ(a.Connections(c), nullptr);
    EXPECT_EQ(c.TotalConnections(), 0);
}

TEST_F(StationGraph, RemovingAConnectionForgetsItAndDismantlesIt)
{
    Connection ab{context};
    Connection ac{context};
    Join(ab, a, b);
    Join(ac, a, c);
    graph.RemoveConnection(ab);
    EXPECT_EQ(a.Connections(b), nullptr);
    EXPECT_EQ(b.Connections(a), nullptr);
    EXPECT_EQ(b.TotalConnections(), 0);
    EXPECT_EQ(a.Connections(c), &ac);
    EXPECT_EQ(ab.StartNode(), nullptr);
    EXPECT_EQ(ab.EndNode(), nullptr);
}

TEST_F(StationGraph, ASecondConnectionForThePairReplacesTheFirstInPlace)
{
    Connection ab{context};
    Connection ac{context};
    Connection ba{context};
    Join(ab, a, b);
    Join(ac, a, c);
    // The ends are swapped on purpose. The pair counts as the same in either direction, so a's
    // entry for b changes from ab to ba and its total stays at 2.
    Join(ba, b, a);
    EXPECT_EQ(a.Connections(b), &ba);
    EXPECT_EQ(b.Connections(a), &ba);
    EXPECT_EQ(a.TotalConnections(), 2);
    // The new connection takes over b's old slot; removing and appending would give c, b.
    EXPECT_EQ(Keys(a), (std::vector<ConnectionNode*>{&b, &c}));
}

TEST_F(StationGraph, NeighboursKeepTheOrderTheirConnectionsWereMade)
{
    Connection ab{context};
    Connection ac{context};
    Connection ad{context};
    Connection ea{context};
    Join(ab, a, b);
    Join(ac, a, c);
    Join(ad, a, d);
    graph.RemoveConnection(ac);
    EXPECT_EQ(Keys(a), (std::vector<ConnectionNode*>{&b, &d}));
    // Here a is the end node, yet e is still appended after b and d.
    Join(ea, e, a);
    EXPECT_EQ(Keys(a), (std::vector<ConnectionNode*>{&b, &d, &e}));
    EXPECT_EQ(Keys(e), (std::vector<ConnectionNode*>{&a}));
}

TEST_F(StationGraph, ARemovedNodeComesBackEmpty)
{
    Connection ab{context};
    Join(ab, a, b);
    graph.RemoveConnection(ab);
    graph.RemoveConnectionNode({8, 0});
    graph.RemoveConnectionNode({8, 0}); // already gone: nothing happens
    // Fetching another index between removal and return checks that no index or connection of the
    // removed node shows up in a node created later.
    ConnectionNode& moved = graph.GetNode({3, 3});
    EXPECT_EQ(moved.Index(), (GridIndex{3, 3}));
    EXPECT_EQ(moved.TotalConnections(), 0);
    ConnectionNode& back = graph.GetNode({8, 0});
    EXPECT_EQ(back.Index(), (GridIndex{8, 0}));
    EXPECT_EQ(back.TotalConnections(), 0);
}

} // namespace
} // namespace drovenne
