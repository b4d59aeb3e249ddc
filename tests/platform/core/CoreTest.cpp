/*
 * Checks rounding to integers, seeded random draws, the phases and clock of the frame loop, and
 * log capture. Each test builds its own objects, and the frame loop is driven by hand with chosen
 * frame times, so nothing depends on real time.
 */
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Rounding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // 2.5 goes to 2 and 3.5 to 4, where rounding halves up would give 3 and 4. The pair 2.4999 and
    // 2.5001 shows that only exact halves are treated this way.
    const struct {
        double in;
        int out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0},
        {7.0, 7}, {32.5, 32}, {35.0, 35}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::RoundToInt(c.in), c.out) << c.in;
    }
}

TEST(Random, SameSeedSameDrawsAndRangesHold)
{
    platform::Random a(42);
    platform::Random b(42);
    for (int i = 0; i < 1000; ++i) {
        // Each draw from a is matched by the same draw from b, because equal seeds agree only
        // while the calls are made in the same order.
        const float fa = a.Range(-1.0F, 2.0F);
        EXPECT_EQ(fa, b.Range(-1.0F, 2.0F));
        EXPECT_GE(fa, -1.0F);
        EXPECT_LE(fa, 2.0F);
        const int ia = a.Index(5);
        EXPECT_EQ(ia, b.Index(5));
        EXPECT_GE(ia, 0);
        EXPECT_LT(ia, 5);
    }
    // The 0 is no valid index into an empty container, so a caller has to check for emptiness
    // itself.
    EXPECT_EQ(a.Index(0), 0);
    EXPECT_EQ(a.Range(3.0F, 3.0F), 3.0F);
}

TEST(Random, EveryIndexIsDrawn)
{
    platform::Random random(7);
    int seen[5] = {};
    for (int i = 0; i < 5000; ++i) {
        ++seen[random.Index(5)];
    }
    for (int count : seen) {
        // An even spread gives 5000 / 5 = 1000 each, with a standard deviation of about 28, so 800
        // leaves ample room.
        EXPECT_GT(count, 800);
    }
}

TEST(FrameLoop, RunsPhasesInOrderAndAdvancesTheClock)
{
    platform::FrameLoop loop;
    std::vector<std::string> order;
    // Subscribed out of phase order on purpose, so the result cannot come from the order of
    // subscription.
    loop.Draw.Subscribe([&](float) { order.push_back("draw"); });
    loop.Input.Subscribe([&](float) { order.push_back("input"); });
    loop.LateUpdate.Subscribe([&](float) { order.push_back("late"); });
    loop.Tweens.Subscribe([&](float) { order.push_back("tweens"); });
    loop.Update.Subscribe([&](float) { order.push_back("update"); });
    loop.Routines.Subscribe([&](float) { order.push_back("routines"); });
    loop.Frame(0.5F);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "routines", "update", "tweens", "late", "draw"}));
    loop.Frame(0.25F);
    const platform::EngineClock& clock = loop.Clock();
    EXPECT_DOUBLE_EQ(clock.Now(), 0.75);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.25F);
    EXPECT_EQ(clock.FrameCount(), 2);
    // The smoothed time must lie strictly between the two frame times, 0.5 and 0.25.
    EXPECT_GT(clock.SmoothDeltaTime(), 0.25F);
    EXPECT_LT(clock.SmoothDeltaTime(), 0.5F);
    // Another loop keeps its own clock.
    platform::FrameLoop other;
    other.Frame(0.1F);
    EXPECT_DOUBLE_EQ(clock.Now(), 0.75);
    EXPECT_FLOAT_EQ(static_cast<float>(other.Clock().Now()), 0.1F);
}

TEST(Log, CaptureSeesLinesByLevel)
{
    platform::LogCapture capture;
    platform::Log::Error("Path incorrect!!");
    platform::Log::Warning("No Distribution Centres Present");
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Path incorrect!!"));
    // The text was logged, but as a warning, so asking for it among the errors must fail.
    EXPECT_FALSE(capture.Contains(platform::LogLevel::Error, "No Distribution"));
    EXPECT_EQ(capture.Count("Path"), 1U);
}
