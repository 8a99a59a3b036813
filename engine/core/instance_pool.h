// Storage for instances: fixed chunks that never move, so an instance keeps its
// address for its whole life, and a freed slot is used again by the next
// instance made, the lowest free address first. Instances made in a row, as a
// room's placed ones are, so lie side by side in creation order, and the
// step's passes over them read memory in order instead of hopping between
// separate heap blocks.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/instance.h"

namespace qs {

class InstancePool {
public:
    InstancePool() = default;
    InstancePool(const InstancePool&) = delete;
    InstancePool& operator=(const InstancePool&) = delete;
    // Every instance still made must have been freed by then.
    ~InstancePool() = default;

    // A new default instance.
    Instance* make();
    // Destroys `inst` and keeps its slot for a later make().
    void free(Instance* inst);

private:
    static constexpr std::size_t chunk_slots = 256;
    struct Slot {
        alignas(Instance) std::byte bytes[sizeof(Instance)];
    };

    std::vector<std::unique_ptr<Slot[]>> m_chunks;
    std::size_t m_used_in_last = chunk_slots;  // slots of the last chunk handed out
    std::vector<Instance*> m_free;             // a heap, the lowest address on top
};

}  // namespace qs
