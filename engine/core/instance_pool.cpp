// Instance storage: chunks of slots and the list of freed ones.
#include "engine/core/instance_pool.h"

#include <algorithm>
#include <functional>
#include <new>

namespace qs {

// Serves freed slots before fresh ones; std::greater turns the standard heap into one with the
// smallest address on top, and free must push with the same ordering. m_used_in_last starts at
// chunk_slots, so the first call allocates a chunk.
Instance* InstancePool::make() {
    if (!m_free.empty()) {
        std::pop_heap(m_free.begin(), m_free.end(), std::greater<>());
        Instance* const slot = m_free.back();
        m_free.pop_back();
        return new (slot) Instance();
    }
    if (m_used_in_last == chunk_slots) {
        m_chunks.push_back(std::make_unique<Slot[]>(chunk_slots));
        m_used_in_last = 0;
    }
    return new (m_chunks.back()[m_used_in_last++].bytes) Instance();
}

void InstancePool::free(Instance* inst) {
    inst->~Instance();
    m_free.push_back(inst);
    std::push_heap(m_free.begin(), m_free.end(), std::greater<>());
}

}  // namespace qs
