// A bounded single-producer single-consumer queue without locks: the main
// thread pushes sound commands and the audio callback pops them, and neither
// can ever wait for the other. Capacity is fixed at construction so the audio
// side never allocates.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace qs {

template <typename T>
class SpscQueue {
public:
    // A queue that holds at most `capacity` items.
    explicit SpscQueue(std::size_t capacity) : m_items(capacity) {}

    // Producer: true when one more push will succeed.
    bool can_push() const {
        return m_tail.load(std::memory_order_relaxed) - m_head.load(std::memory_order_acquire) <
               m_items.size();
    }

    // Producer: appends `item`; false (and nothing changes) when full.
    bool push(const T& item) {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) >= m_items.size()) {
            return false;
        }
        m_items[tail % m_items.size()] = item;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer: takes the oldest item into `item`; false when empty.
    bool pop(T& item) {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) {
            return false;
        }
        item = m_items[head % m_items.size()];
        m_head.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::vector<T> m_items;
    // Running counts (never wrapped back), each on its own cache line.
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
};

}  // namespace qs
