// The lock-free hand-overs: the command queue and the ring of song frames,
// each across a wrap of its storage and between two real threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/audio/sample_ring.h"
#include "engine/audio/spsc_queue.h"

namespace qs {
namespace {

// Each round fills the queue to the brim and takes only two items out, so the next round's pushes
// start at a different place and soon pass the end of the storage.
TEST(SpscQueue, KeepsOrderAcrossWrapsAndRefusesWhenFull) {
    SpscQueue<int> queue(3);
    int next_in = 0;
    int next_out = 0;
    for (int round = 0; round < 5; ++round) {
        while (queue.can_push()) {
            ASSERT_TRUE(queue.push(next_in++));
        }
        // A refused push must leave no trace; a stored -1 would break the sequence checked by the
        // later pops.
        EXPECT_FALSE(queue.push(-1));
        int item = 0;
        ASSERT_TRUE(queue.pop(item));
        EXPECT_EQ(item, next_out++);
        ASSERT_TRUE(queue.pop(item));
        EXPECT_EQ(item, next_out++);
    }
    int item = 0;
    while (queue.pop(item)) {
        EXPECT_EQ(item, next_out++);
    }
    EXPECT_EQ(next_out, next_in);
}

// The queue is tiny beside the 200000 items, so its storage wraps many times. The producer moves
// on only after an accepted push and tries the same number again when full; the consumer polls
// while it is empty.
TEST(SpscQueue, TwoThreadsHandOverEveryItemInOrder) {
    constexpr int count = 200000;
    SpscQueue<int> queue(64);
    std::thread producer([&] {
        for (int i = 0; i < count;) {
            if (queue.push(i)) {
                ++i;
            }
        }
    });
    int expected = 0;
    while (expected < count) {
        int item = 0;
        if (queue.pop(item)) {
            ASSERT_EQ(item, expected);
            ++expected;
        }
    }
    producer.join();
}

TEST(SampleRing, MixesWhatWasWrittenAcrossTheWrapWithGain) {
    SampleRing ring(5);
    EXPECT_EQ(ring.writable(), 5u);
    const std::vector<float> first{1, -1, 2, -2, 3, -3, 4, -4};
    ring.write(first.data(), 4);
    // read_mix adds to what the buffer already holds: 0.5 + 1 * 2 = 2.5 on the left and 0.5 - 1 *
    // 2 = -1.5 on the right.
    std::vector<float> out(6, 0.5f);
    EXPECT_EQ(ring.read_mix(out.data(), 3, 2.0f), 3u);
    EXPECT_EQ(out, (std::vector<float>{2.5f, -1.5f, 4.5f, -3.5f, 6.5f, -5.5f}));
    const std::vector<float> second{5, -5, 6, -6, 7, -7};
    // Sizes are in stereo frames: four written and three read leave one, so four of the five are
    // free.
    ASSERT_EQ(ring.writable(), 4u);
    ring.write(second.data(), 3);  // wraps the end of the storage
    std::vector<float> rest(10, 0.0f);
    EXPECT_EQ(ring.read_mix(rest.data(), 5, 1.0f), 4u);  // only four were there
    // The frame left from the first write comes out ahead of the second write, and the unfilled
    // fifth frame keeps its zeros.
    EXPECT_EQ(rest, (std::vector<float>{4, -4, 5, -5, 6, -6, 7, -7, 0, 0}));
    EXPECT_EQ(ring.readable(), 0u);
    ring.reset();
    EXPECT_EQ(ring.writable(), 5u);
}

TEST(SampleRing, TwoThreadsPassEveryFrameInOrder) {
    constexpr std::size_t count = 300000;
    // 257 is prime, so neither writes of up to 37 frames nor reads of up to 50 keep meeting the
    // wrap at the same place.
    SampleRing ring(257);
    std::thread producer([&] {
        std::size_t sent = 0;
        std::vector<float> chunk;
        while (sent < count) {
            // A full ring gives n = 0; the pass then writes nothing and the loop tries again.
            const std::size_t n = std::min({ring.writable(), count - sent, std::size_t{37}});
            chunk.clear();
            for (std::size_t i = 0; i < n; ++i) {
                chunk.push_back(static_cast<float>(sent + i));
                // The right side is the negated left, so swapped or shifted channels show up.
                // Values stay below 2^24, where a float still holds every whole number exactly.
                chunk.push_back(-static_cast<float>(sent + i));
            }
            ring.write(chunk.data(), n);
            sent += n;
        }
    });
    std::size_t got = 0;
    std::vector<float> out(2 * 50);
    while (got < count) {
        // Because reading mixes into the buffer, leftovers of the previous pass would be added to
        // the new frames.
        std::fill(out.begin(), out.end(), 0.0f);
        const std::size_t n = ring.read_mix(out.data(), 50, 1.0f);
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(out[2 * i], static_cast<float>(got + i));
            ASSERT_EQ(out[2 * i + 1], -static_cast<float>(got + i));
        }
        got += n;
    }
    producer.join();
}

}  // namespace
}  // namespace qs
