/*
 * Checks that a frontier hands out the slot with the least priority first and, among equal
 * priorities, the one pushed earliest. A fixed list spells the order out, then random pushes and
 * pops are compared with a plain list searched from end to end.
 */
#include "map/grid/SearchFrontier.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace drovenne {
namespace {

TEST(SearchFrontier, LeastPriorityFirstAndTiesInTheOrderQueued)
{
    SearchFrontier frontier;
    frontier.Reserve(6);
    const std::pair<float, std::uint32_t> pushed[] = {
        {2.5F, 10}, {1.0F, 11}, {2.5F, 12}, {0.0F, 13}, {1.0F, 14}, {9.0F, 15}};
    for (const auto& [priority, slot] : pushed) {
        frontier.Push(slot, priority);
    }
    std::vector<std::uint32_t> popped;
    while (!frontier.Empty()) {
        popped.push_back(frontier.Pop());
    }
    EXPECT_EQ(popped, (std::vector<std::uint32_t>{13, 11, 14, 10, 12, 15}));
}

TEST(SearchFrontier, MatchesASortedQueueUnderMixedPushesAndPops)
{
    platform::Random random(99);
    SearchFrontier frontier;
    for (int round = 0; round < 50; ++round) {
        // One frontier serves all the rounds and may still hold slots when a round ends, so it is
        // emptied to match the new, empty model.
        frontier.Clear();
        std::vector<std::pair<std::pair<float, int>, std::uint32_t>> expected; // (priority, order) -> slot
        int order = 0;
        for (int step = 0; step < 200; ++step) {
            // An empty model forces a push, so this test never pops an empty frontier.
            if (expected.empty() || random.Index(3) != 0) {
                // Few distinct priorities, so that ties are common.
                const float priority = static_cast<float>(random.Index(12)) * 0.5F;
                const auto slot = static_cast<std::uint32_t>(step);
                frontier.Reserve(1);
                frontier.Push(slot, priority);
                expected.push_back({{priority, order++}, slot});
            } else {
                // Pairs compare by priority, then by order, which is unique, so the slot never
                // decides.
                const auto least = std::min_element(expected.begin(), expected.end());
                ASSERT_EQ(frontier.Pop(), least->second);
                expected.erase(least);
            }
        }
    }
}

} // namespace
} // namespace drovenne
