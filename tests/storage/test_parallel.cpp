/*
 * Runs Pipeline with a fill step that leaves its traces in the item itself, then checks that
 * finish() gives every item in the order added and filled exactly once. A table of walks varies
 * the arrival kind and the count, from 0 to 20000. The other tests control the helper side or the
 * end of life: a launcher that refuses, a pipeline destroyed without finish(), and jobs that run
 * only once the pipeline is gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "storage/parallel.h"

namespace ombrivo::parallel {
namespace {

struct Item {
    int index;
    int value = 0;
    int fills = 0;
    std::thread::id filled_by{};
};

// Doubles the index; every 7th item takes a while, so that helpers finish out of order.
void fill(Item& item) {
    if (item.index % 7 == 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    item.value = item.index * 2;
    // Counted up rather than set, because a second fill would write the same value again and only
    // this count would show it.
    ++item.fills;
    item.filled_by = std::this_thread::get_id();
}

void expect_each_filled_once_in_order(const std::deque<Item>& items, int count) {
    // A wrong size leaves this function here, so the loop cannot index past the end of the items.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(items[i].index, i);
        EXPECT_EQ(items[i].value, 2 * i);
        EXPECT_EQ(items[i].fills, 1) << "item " << i;
    }
}

struct Walk {
    const char* label;
    Arrival arrival;
    int count;
};

class PipelineWalks : public ::testing::TestWithParam<Walk> {};

TEST_P(PipelineWalks, FillsEveryItemOnceAndGivesThemInTheOrderAdded) {
    const Walk run = GetParam();
    Pipeline<Item> pipeline(run.arrival, fill);
    for (int i = 0; i < run.count; ++i) {
        pipeline.add({i});
        // For the walk of 3000 items this pauses 30 times, at 0, 100 and so on up to 2900.
        if (run.arrival == Arrival::sparse && i % 100 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));  // a slow walk
        }
    }
    expect_each_filled_once_in_order(pipeline.finish(), run.count);
    expect_each_filled_once_in_order(pipeline.finish(), run.count);  // a second finish is harmless
}

INSTANTIATE_TEST_SUITE_P(Pipeline, PipelineWalks,
                         ::testing::Values(Walk{"none", Arrival::dense, 0},
                                           Walk{"one", Arrival::sparse, 1},
                                           Walk{"two_dense", Arrival::dense, 2},
                                           Walk{"many_sparse", Arrival::sparse, 3000},
                                           Walk{"many_dense", Arrival::dense, 20000}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Pipeline, WithoutAHelperTheCallerFillsEveryItem) {
    int asked = 0;
    Pipeline<Item> pipeline(Arrival::dense, fill, [&asked](std::function<void()>) {
        ++asked;
        // False reports that no helper was started, which leaves the work to the calling thread;
        // filled_by proves it below.
        return false;
    });
    for (int i = 0; i < 1000; ++i) {
        pipeline.add({i});
    }
    const std::deque<Item>& items = pipeline.finish();
    EXPECT_GT(asked, 0);
    expect_each_filled_once_in_order(items, 1000);
    for (const Item& item : items) {
        EXPECT_EQ(item.filled_by, std::this_thread::get_id());
    }
}

TEST(Pipeline, DestroyedBeforeFinishFillsEveryItemBeforeItGoes) {
    std::atomic<int> filled{0};
    {
        Pipeline<Item> pipeline(Arrival::dense, [&filled](Item& item) {
            fill(item);
            // Helpers may fill at the same time, so the count is atomic.
            filled.fetch_add(1, std::memory_order_relaxed);
        });
        for (int i = 0; i < 5000; ++i) {
            pipeline.add({i});
        }
    }
    EXPECT_EQ(filled.load(), 5000);
}

TEST(Pipeline, AHelperThatComesAfterTheEndTouchesNothing) {
    std::vector<std::function<void()>> late;
    // A plain int is enough: the launcher only stores jobs, so no other thread runs the fill.
    int filled = 0;
    {
        Pipeline<Item> pipeline(
            Arrival::dense,
            [&filled](Item& item) {
                fill(item);
                ++filled;
            },
            [&late](std::function<void()> job) {
                late.push_back(std::move(job));
                // True claims a helper is on its way although the job is merely kept for later.
                return true;
            });
        for (int i = 0; i < 200; ++i) {
            pipeline.add({i});
        }
    }
    // With no stored job the loop below would pass without testing anything.
    ASSERT_FALSE(late.empty());
    EXPECT_EQ(filled, 200);
    for (const auto& job : late) {
        job();
    }
    EXPECT_EQ(filled, 200);
}

}  // namespace
}  // namespace ombrivo::parallel
