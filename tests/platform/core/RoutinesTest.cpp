/*
 * Runs coroutines on a RoutineRunner and checks when they start, resume, stop and are destroyed.
 * Start runs a routine up to its first wait; after that a Tick, made by the loop's Frame or by
 * hand, resumes those whose wait is over. Time is read from the loop's clock, so the tests set it
 * through the frame times they pass. Routines are started under an owner's address, which StopAll
 * and Count use to find them.
 */
#include "platform/core/Routines.h"
#include "platform/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using platform::Routine;
using platform::RoutineHandle;
using platform::RoutineRunner;

class RoutinesTest : public testing::Test {
protected:
    void Frames(int count, float dt = 0.1F)
    {
        for (int i = 0; i < count; ++i) {
            loop.Frame(dt);
        }
    }

    // Has to stay ahead of runner, which is built from it and, as members are destroyed in
    // reverse, goes first.
    platform::FrameLoop loop;
    RoutineRunner runner{loop};
};

// The coroutine keeps steps as a reference, so the vector must outlive it. Passing wait as a
// function gives each step a fresh awaiter.
Routine RecordSteps(std::vector<int>& steps, platform::detail::RoutineAwaiter (*wait)())
{
    for (int step = 1; step <= 3; ++step) {
        steps.push_back(step);
        co_await wait();
    }
}

// Notes the clock at the moment of resuming, so a test sees on which frame the wait ended and not
// merely that it did.
Routine WaitSeconds(std::vector<double>& resumedAt, const platform::EngineClock& clock, float seconds)
{
    co_await platform::WaitForSeconds(seconds);
    resumedAt.push_back(clock.Now());
}

TEST_F(RoutinesTest, SecondsResumeOnTheFirstFrameTheClockReachesEvenWithFloatFrameTimes)
{
    std::vector<double> resumedAt;
    // 0.1 + 0.1 + 0.1 as floats falls just short of 0.3F; it still counts as there.
    runner.Start(this, WaitSeconds(resumedAt, loop.Clock(), 0.3F));
    // The clock is at about 0.2 here, still short of the wait.
    Frames(2);
    EXPECT_TRUE(resumedAt.empty());
    Frames(1);
    ASSERT_EQ(resumedAt.size(), 1U);
    EXPECT_NEAR(resumedAt[0], 0.3, 1e-6);
    EXPECT_EQ(runner.Count(), 0U);
}

TEST_F(RoutinesTest, StartRunsToTheFirstWaitAndEachFrameWaitResumesOncePerTick)
{
    std::vector<int> steps;
    const RoutineHandle handle = runner.Start(this, RecordSteps(steps, platform::WaitForFrame));
    EXPECT_EQ(steps, (std::vector<int>{1}));
    // A tick by hand leaves the clock where it is, so a frame wait depends on ticks and not on
    // time.
    runner.Tick();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    // The third step ends in a wait too, so the routine lives on until the next frame lets it run
    // off its end.
    EXPECT_TRUE(runner.IsRunning(handle));
    Frames(1);
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_FALSE(runner.Stop(handle));
}

TEST_F(RoutinesTest, ARoutineThatNeverWaitsEndsAtOnce)
{
    int runs = 0;
    auto once = [](int& count) -> Routine {
        ++count;
        co_return;
    };
    // The handle of a routine that has already ended tests as false.
    EXPECT_FALSE(runner.Start(this, once(runs)));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(runner.Count(), 0U);
}

TEST_F(RoutinesTest, ConditionIsCheckedEveryFrameFromTheNextOn)
{
    bool isReady = true;
    int checks = 0;
    bool isDone = false;
    // The captures live in the lambda object, not in the coroutine frame, so waiter must stay
    // alive for as long as the routine can resume. Starting a temporary lambda would leave it
    // dangling.
    auto waiter = [&]() -> Routine {
        co_await platform::WaitUntil([&] {
            ++checks;
            return isReady;
        });
        isDone = true;
    };
    runner.Start(this, waiter());
    EXPECT_FALSE(isDone); // already true, but the rest of this frame is given up
    isReady = false;
    Frames(3);
    EXPECT_FALSE(isDone);
    // One check for each of the three frames and none during Start.
    EXPECT_EQ(checks, 3);
    isReady = true;
    Frames(1);
    EXPECT_TRUE(isDone);
}

TEST_F(RoutinesTest, RoutinesStartedDuringATickWaitForTheNextOne)
{
    std::vector<int> steps;
    auto starter = [&]() -> Routine {
        co_await platform::WaitForFrame();
        runner.Start(this, RecordSteps(steps, platform::WaitForFrame));
    };
    runner.Start(this, starter());
    Frames(1);
    // Start runs the new routine to its first wait inside the tick, which records 1. Were it
    // resumed in that same tick, 2 would be here already.
    EXPECT_EQ(steps, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

// Sets its flag when the routine's frame is destroyed.
struct FrameProbe {
    bool* isDestroyed;
    ~FrameProbe() { *isDestroyed = true; }
};

TEST_F(RoutinesTest, StoppingByOwnerOrHandleEndsOnlyThoseAndDestroysTheirFrames)
{
    // The integers a and b lend only their addresses, as two distinct owners.
    int a = 0;
    int b = 0;
    int ticksA = 0;
    int ticksB = 0;
    bool isFrameADestroyed = false;
    auto counter = [](int& ticks, bool* isDestroyed) -> Routine {
        // Lives in the coroutine frame. The loop never ends, so its destructor can run only when
        // the frame itself is destroyed.
        FrameProbe probe{isDestroyed};
        while (true) {
            co_await platform::WaitForFrame();
            ++ticks;
        }
    };
    bool unused = false;
    runner.Start(&a, counter(ticksA, &isFrameADestroyed));
    runner.Start(&a, counter(ticksA, &unused));
    const RoutineHandle handleB = runner.Start(&b, counter(ticksB, &unused));
    Frames(1);
    EXPECT_EQ(runner.Count(&a), 2U);

    runner.StopAll(&a);
    EXPECT_TRUE(isFrameADestroyed);
    EXPECT_EQ(runner.Count(&a), 0U);
    Frames(2);
    // Both routines of a ticked once before StopAll, which makes 2, and the later frames add
    // nothing. The one routine of b ticked in all three frames.
    EXPECT_EQ(ticksA, 2);
    EXPECT_EQ(ticksB, 3);

    EXPECT_TRUE(runner.Stop(handleB));
    Frames(1);
    EXPECT_EQ(ticksB, 3);
    EXPECT_EQ(runner.Count(), 0U);
}

TEST_F(RoutinesTest, ARoutineStoppingItselfFinishesItsStepAndNeverResumes)
{
    int steps = 0;
    auto selfStopping = [&]() -> Routine {
        co_await platform::WaitForFrame();
        // Called from inside the routine it stops, so the frame has to survive until the next
        // co_await; the increment after it shows that it does.
        runner.StopAll(this);
        ++steps;
        co_await platform::WaitForFrame();
        ++steps;
    };
    runner.Start(this, selfStopping());
    Frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(runner.Count(), 0U);
}

// An owner that stops its routines on the way out, as every owner must.
struct Blinker {
    // Blink runs to its first wait within this constructor. By the time the body starts, both
    // members are already set.
    explicit Blinker(RoutineRunner& routines) : runner(routines) { runner.Start(this, Blink()); }
    ~Blinker() { runner.StopAll(this); }

    // A member coroutine holds just the this pointer, so the Blinker must neither move nor be
    // destroyed while this can still resume.
    Routine Blink()
    {
        while (true) {
            co_await platform::WaitForSeconds(0.25F);
            isOn = !isOn;
        }
    }

    RoutineRunner& runner;
    bool isOn = false;
};

TEST_F(RoutinesTest, DestroyingAnOwnerWhileItsRoutineWaitsIsSafe)
{
    auto blinker = std::make_unique<Blinker>(runner);
    Frames(3);
    // The wait of 0.25 ends on the third frame, at about 0.3, so the flag has flipped exactly
    // once.
    EXPECT_TRUE(blinker->isOn);
    blinker.reset();
    Frames(5); // a resumed routine would write into the freed owner
    EXPECT_EQ(runner.Count(), 0U);
}

TEST_F(RoutinesTest, AnExceptionLeavesTheTickAndEndsTheRoutine)
{
    auto failing = []() -> Routine {
        co_await platform::WaitForFrame();
        throw std::runtime_error("broken step");
    };
    runner.Start(this, failing());
    // The exception passes through the runner's tick and the loop's Frame to the caller. The frame
    // after it shows that both still work.
    EXPECT_THROW(Frames(1), std::runtime_error);
    EXPECT_EQ(runner.Count(), 0U);
    EXPECT_NO_THROW(Frames(1));
}

TEST(RoutineRunnerLoops, EachRunnerWaitsOnItsOwnLoopsClock)
{
    platform::FrameLoop fast;
    platform::FrameLoop slow;
    RoutineRunner fastRunner(fast);
    RoutineRunner slowRunner(slow);
    std::vector<double> fastResumed;
    std::vector<double> slowResumed;
    fastRunner.Start(&fastRunner, WaitSeconds(fastResumed, fast.Clock(), 0.5F));
    slowRunner.Start(&slowRunner, WaitSeconds(slowResumed, slow.Clock(), 0.5F));
    for (int frame = 0; frame < 5; ++frame) {
        fast.Frame(0.1F);
        slow.Frame(0.05F);
    }
    ASSERT_EQ(fastResumed.size(), 1U);
    EXPECT_NEAR(fastResumed[0], 0.5, 1e-6);
    // Five frames bring the fast clock to 0.5 but the slow one only to 0.25; five more complete
    // the slow wait.
    EXPECT_TRUE(slowResumed.empty());
    for (int frame = 0; frame < 5; ++frame) {
        slow.Frame(0.05F);
    }
    ASSERT_EQ(slowResumed.size(), 1U);
    EXPECT_NEAR(slowResumed[0], 0.5, 1e-6);
}

TEST(RoutineRunnerLoops, AHandTickedRunnerReadsTheClockItWasGiven)
{
    platform::FrameLoop loop;
    // Given only a clock, the runner is not hooked to the loop's frames, so it resumes nothing
    // until Tick is called.
    RoutineRunner runner(loop.Clock());
    std::vector<double> resumedAt;
    runner.Start(&runner, WaitSeconds(resumedAt, loop.Clock(), 0.2F));
    loop.Frame(0.25F); // the runner is not on the loop
    EXPECT_TRUE(resumedAt.empty());
    runner.Tick();
    ASSERT_EQ(resumedAt.size(), 1U);
    // The wait was over at 0.2, but the routine sees the clock as it stands when the tick comes.
    EXPECT_NEAR(resumedAt[0], 0.25, 1e-6);
}

} // namespace
