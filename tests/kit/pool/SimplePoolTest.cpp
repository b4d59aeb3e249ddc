/*
 * Checks the order in which SimplePool hands objects out, when it creates new ones, and when its
 * optional take and return actions run.
 */
#include "kit/pool/SimplePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Parcel {
    int id = 0;
    bool isShown = false;
};

TEST(SimplePool, TakesReturnedObjectsLastInFirstOutAndCreatesWhenEmpty)
{
    int created = 0;
    int taken = 0;
    pebblekit::SimplePool<std::unique_ptr<Parcel>> pool(
        [&] {
            // The id numbers the creations, so id 3 further down proves a newly made object.
            return std::make_unique<Parcel>(Parcel{++created, false});
        },
        [&](std::unique_ptr<Parcel>& parcel) {
            parcel->isShown = true;
            ++taken;
        },
        [](std::unique_ptr<Parcel>& parcel) { parcel->isShown = false; });

    auto first = pool.Take();
    auto second = pool.Take();
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(first->isShown);

    // Return takes over ownership and leaves first and second null, so the raw addresses are kept
    // to recognise the objects.
    Parcel* firstAddress = first.get();
    Parcel* secondAddress = second.get();
    pool.Return(std::move(first));
    pool.Return(std::move(second));
    EXPECT_EQ(pool.IdleCount(), 2U);
    EXPECT_FALSE(secondAddress->isShown);

    auto again = pool.Take();
    EXPECT_EQ(again.get(), secondAddress);
    EXPECT_TRUE(again->isShown);
    // The parcel taken here is destroyed at the end of the statement, not returned, so the pool is
    // empty for the next Take.
    EXPECT_EQ(pool.Take().get(), firstAddress);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(pool.Take()->id, 3);
    EXPECT_EQ(taken, 5);
    EXPECT_EQ(pool.IdleCount(), 0U);
}

TEST(SimplePool, ActionsAreOptional)
{
    pebblekit::SimplePool<int> pool([] { return 7; });
    pool.Return(3);
    EXPECT_EQ(pool.Take(), 3);
    EXPECT_EQ(pool.Take(), 7);
}

} // namespace
