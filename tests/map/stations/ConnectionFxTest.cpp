/*
 * Runs streams of particles from a hub along its connections and follows them from start to reuse.
 * The fixture takes each stream from a pool, starts it on a connection and puts it back when it
 * raises RemovedEvent. A stream moves for one second, or until its connection is removed, then
 * stops emitting and lets go of the connection, but returns to the pool only after its last
 * particles have died. The tests therefore check the stop and the return at separate times.
 */
#include "map/stations/ConnectionFx.h"
#include "kit/pool/SimplePool.h"
#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/StationsFixture.h"

#include <glm/geometric.hpp>

namespace drovenne::test {
namespace {

// Streams taken from a pool as the map controller does, given back when they
// say they are done.
class ConnectionFxTest : public StationsTest {
protected:
    ConnectionFxTest()
        : pool([this] {
              // A deque leaves its elements in place when it grows at the end, so the addresses
              // given to the pool stay valid.
              ConnectionFx& fx = effects.emplace_back(context);
              // Subscribed once, when the stream is made. Doing it at each take would return a
              // reused stream several times.
              fx.RemovedEvent.Subscribe([this](ConnectionFx& done) { pool.Return(&done); });
              return &fx;
          })
    {
        Place(hub, {0, 0});
        Place(cafe, {8, 0});
        Place(library, {0, 8});
        Place(school, {-8, 0});
    }

    // Every stream of the hub's connections, each in the direction that
    // leaves the hub.
    std::vector<ConnectionFx*> StreamsFromHub()
    {
        std::vector<ConnectionFx*> streams;
        ConnectionNode& node = *hub.StationConnectionNode();
        for (ConnectionNode* neighbour : node.GetConnectionsKeys()) {
            Connection& connection = *node.Connections(*neighbour);
            ConnectionFx* fx = pool.Take();
            // A connection runs from its start to its end station, so it is crossed in reverse
            // when the hub is at its end, as with library to hub.
            fx->ShowConnectionsParticlesAnim(connection, connection.IsReverse(node), connection.ConnectionColor());
            streams.push_back(fx);
        }
        return streams;
    }

    float DistanceFromHub(const ConnectionFx& fx) const
    {
        // Height is left out, so only travel over the ground counts.
        const glm::vec3 offset = fx.localPosition - hub.Position();
        return glm::length(glm::vec2(offset.x, offset.z));
    }

    DistributionCentre hub{context};
    Destination cafe{context, DestinationPackageType::Cafe};
    Destination library{context, DestinationPackageType::Library};
    Destination school{context, DestinationPackageType::School};
    std::deque<ConnectionFx> effects;
    pebblekit::SimplePool<ConnectionFx*> pool;
};

TEST_F(ConnectionFxTest, EveryStreamLeavesTheStationAndCrossesInOneSecond)
{
    // Two connections start at the hub and one ends there.
    Join(hub, cafe);
    Join(library, hub);
    Join(hub, school);
    const std::vector<ConnectionFx*> streams = StreamsFromHub();
    ASSERT_EQ(streams.size(), 3u);
    EXPECT_FALSE(streams[0]->IsMovingReverse());
    EXPECT_TRUE(streams[1]->IsMovingReverse());

    std::vector<float> distances;
    for (ConnectionFx* fx : streams) {
        EXPECT_TRUE(fx->IsConnectionFxMoving());
        EXPECT_FLOAT_EQ(fx->Particles().EmissionRate(), ConnectionFx::kEmissionRate);
        distances.push_back(DistanceFromHub(*fx));
    }
    // Five steps of 0.18 s make 0.9 s, short of the one-second crossing, so each must still bring
    // every stream farther out. The 0.15 s after them makes 1.05 s, just past the end.
    for (int step = 0; step < 5; ++step) {
        Seconds(0.18F);
        for (std::size_t i = 0; i < streams.size(); ++i) {
            const float distance = DistanceFromHub(*streams[i]);
            EXPECT_GT(distance, distances[i]) << "stream " << i << " step " << step;
            distances[i] = distance;
        }
    }
    Seconds(0.15F);
    for (ConnectionFx* fx : streams) {
        EXPECT_FALSE(fx->IsConnectionFxMoving());
        EXPECT_FLOAT_EQ(fx->Particles().EmissionRate(), 0.0F);
        EXPECT_EQ(fx->CurrentConnection(), nullptr);
    }
    // The stopped streams still have particles in the air, so none is idle yet.
    EXPECT_EQ(pool.IdleCount(), 0u);
    Seconds(0.8F);
    EXPECT_EQ(pool.IdleCount(), 3u);
}

TEST_F(ConnectionFxTest, TakingTheConnectionDownEndsTheStreamAtOnce)
{
    Connection& connection = Join(hub, cafe);
    const std::vector<ConnectionFx*> streams = StreamsFromHub();
    ASSERT_EQ(streams.size(), 1u);
    ConnectionFx& fx = *streams[0];
    Seconds(0.3F);
    stations.RemoveConnection(connection);
    EXPECT_FALSE(fx.IsConnectionFxMoving());
    EXPECT_EQ(fx.CurrentConnection(), nullptr);
    EXPECT_FLOAT_EQ(fx.Particles().EmissionRate(), 0.0F);
    EXPECT_EQ(connection.RemoveEvent.Count(), 0u) << "the stream let go of the connection";
    const glm::vec3 stoppedAt = fx.localPosition;

    // Back in the pool only once the last particles have died (0.5 s).
    Seconds(0.45F);
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_EQ(fx.localPosition, stoppedAt);
    Seconds(0.35F);
    EXPECT_EQ(pool.IdleCount(), 1u);

    // Taken again, it streams afresh along another connection.
    Join(hub, school);
    // The hub's only connection is now the one to the school, so a single stream is taken, and the
    // idle one serves again instead of a new one being made.
    const std::vector<ConnectionFx*> again = StreamsFromHub();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], &fx);
    EXPECT_TRUE(fx.IsConnectionFxMoving());
    EXPECT_TRUE(fx.Particles().IsPlaying());
}

} // namespace
} // namespace drovenne::test
