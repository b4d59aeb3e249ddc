#pragma once

namespace drovenne {

class ConnectionNode;

// A connection between two connected stations, as far as the station graph
// needs it: its two ends and taking it down. The wire, the path and the
// parcels riding it belong here too.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ConnectionNode* StartNode() const { return startNode; }
    ConnectionNode* EndNode() const { return endNode; }
    // "Forward" runs from the start to the end.
    void SetNodes(ConnectionNode& start, ConnectionNode& end)
    {
        startNode = &start;
        endNode = &end;
    }

    // Dismantles the connection; the station graph calls it once the two ends
    // have forgotten it.
    void RemoveConnection()
    {
        startNode = nullptr;
        endNode = nullptr;
    }

private:
    ConnectionNode* startNode = nullptr;
    ConnectionNode* endNode = nullptr;
};

} // namespace drovenne
