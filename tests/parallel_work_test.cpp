// Work spread over the cores: every item once, and a failure reaches the caller.

#include "files/parallel_work.h"

#include <atomic>
#include <stdexcept>
#include <vector>
#include <gtest/gtest.h>

using namespace tactivo;

TEST(ParallelWork, EveryItemIsDoneOnceWhateverTheChunks)
{
    for (const qsizetype count : {0, 1, 63, 64, 65, 1000}) {
        for (const qsizetype chunk : {0, 1, 7, 64, 5000}) {
            std::vector<std::atomic<int>> done(static_cast<size_t>(count));
            forEachInParallel(count, chunk, [&](qsizetype i) { ++done[size_t(i)]; });
            int wrong = 0;
            for (const std::atomic<int>& d : done)
                wrong += d != 1;
            EXPECT_EQ(wrong, 0) << count << " items in chunks of " << chunk;
        }
    }
}

TEST(ParallelWork, AFailureIsThrownToTheCallerOnceAllHaveStopped)
{
    std::atomic<int> running{0};
    EXPECT_THROW(forEachInParallel(1000, 10,
                                   [&](qsizetype i) {
                                       ++running;
                                       if (i == 500)
                                           throw std::runtime_error("unreadable");
                                       --running;
                                   }),
                 std::runtime_error);
    // Only the failed call is left counted: no thread was still at work.
    EXPECT_EQ(running, 1);
}
