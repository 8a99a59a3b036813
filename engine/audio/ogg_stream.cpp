// Streamed songs (see ogg_stream.h).
#include "engine/audio/ogg_stream.h"

#include <chrono>
#include <cstdio>

#include "engine/data/printable.h"

namespace qs {
namespace {

// Smallest free space worth a decode call.
constexpr std::size_t min_fill_frames = 64;
// How often the streaming thread looks at the rings unasked. A ring holds far
// more than this (16,384 frames is 370 ms), so the mixer never runs dry.
constexpr auto poll_interval = std::chrono::milliseconds(5);

}  // namespace

struct StreamSet::Slot {
    explicit Slot(std::size_t ring_frames) : ring(ring_frames) { scratch.reserve(ring_frames * 2); }

    SampleRing ring;
    std::atomic<State> state{State::Free};
    std::atomic<bool> released{false};
    // Written by the main thread while Free; read by the streaming side after.
    std::string path;
    Looping looping = Looping::Once;
    // Streaming side only.
    OggDecoder decoder;
    std::vector<float> scratch;
    bool produced_since_rewind = false;
};

StreamSet::StreamSet(int slots, std::size_t ring_frames, LogSink log) : m_log(std::move(log)) {
    for (int i = 0; i < slots; ++i) {
        m_slots.push_back(std::make_unique<Slot>(ring_frames));
    }
}

StreamSet::~StreamSet() = default;

int StreamSet::claim(const std::string& path, Looping looping) {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = *m_slots[i];
        if (slot.state.load(std::memory_order_acquire) != State::Free) {
            continue;
        }
        slot.path = path;
        slot.looping = looping;
        slot.state.store(State::Requested, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

std::size_t StreamSet::mix(int slot, float* out, std::size_t frames, float gain) {
    return m_slots[static_cast<std::size_t>(slot)]->ring.read_mix(out, frames, gain);
}

bool StreamSet::drained(int slot) const {
    const Slot& s = *m_slots[static_cast<std::size_t>(slot)];
    const State state = s.state.load(std::memory_order_acquire);
    return (state == State::Finished || state == State::Failed) && s.ring.readable() == 0;
}

void StreamSet::release(int slot) {
    m_slots[static_cast<std::size_t>(slot)]->released.store(true, std::memory_order_release);
}

void StreamSet::pump() {
    for (const auto& owned : m_slots) {
        Slot& slot = *owned;
        const State state = slot.state.load(std::memory_order_acquire);
        if (state == State::Free) {
            continue;
        }
        if (slot.released.load(std::memory_order_acquire)) {
            // The mixer has let go: nobody reads the ring now.
            slot.decoder.close();
            slot.ring.reset();
            slot.released.store(false, std::memory_order_relaxed);
            slot.state.store(State::Free, std::memory_order_release);
            continue;
        }
        if (state == State::Requested) {
            std::string error;
            if (!slot.decoder.open(slot.path, error)) {
                fail(slot, error);
                continue;
            }
            slot.produced_since_rewind = false;
            slot.state.store(State::Streaming, std::memory_order_release);
            fill(slot);
        } else if (state == State::Streaming) {
            fill(slot);
        }
    }
}

void StreamSet::fail(Slot& slot, const std::string& reason) {
    slot.decoder.close();
    if (m_log) {
        m_log("audio: cannot play \"" + printable(slot.path) + "\": " + reason);
    }
    slot.state.store(State::Failed, std::memory_order_release);
}

void StreamSet::broke(Slot& slot, const std::string& reason) {
    if (m_log) {
        char when[32];
        std::snprintf(when, sizeof when, "%.2f s", slot.decoder.seconds());
        m_log("audio: \"" + printable(slot.path) + "\" breaks off at " + when + " (" + reason +
              "); silence from there");
    }
    slot.decoder.close();
    slot.state.store(State::Failed, std::memory_order_release);
}

void StreamSet::fill(Slot& slot) {
    std::string error;
    for (;;) {
        const std::size_t room = slot.ring.writable();
        if (room < min_fill_frames) {
            return;
        }
        slot.scratch.clear();
        // One frame is kept back for what finish() may still owe.
        const DecodeStatus status = slot.decoder.decode(room - 1, slot.scratch, error);
        if (!slot.scratch.empty()) {
            slot.ring.write(slot.scratch.data(), slot.scratch.size() / 2);
            slot.produced_since_rewind = true;
        }
        if (status == DecodeStatus::Data) {
            continue;
        }
        if (status == DecodeStatus::Error) {
            broke(slot, error);
            return;
        }
        // The end of the file. A looped song goes on from its start in the same
        // ring, so the join has no gap; an empty file is not looped for ever.
        if (slot.looping == Looping::Repeat && slot.produced_since_rewind) {
            if (!slot.decoder.rewind(error)) {
                fail(slot, error);
                return;
            }
            slot.produced_since_rewind = false;
            continue;
        }
        slot.scratch.clear();
        slot.decoder.finish(slot.scratch);
        slot.ring.write(slot.scratch.data(), slot.scratch.size() / 2);
        slot.decoder.close();
        slot.state.store(State::Finished, std::memory_order_release);
        return;
    }
}

StreamThread::StreamThread(StreamSet& streams) : m_streams(streams), m_thread([this] { run(); }) {}

StreamThread::~StreamThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wakeup.notify_one();
    m_thread.join();
}

void StreamThread::wake() {
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_wakeup.notify_one();
}

void StreamThread::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        m_woken = false;
        lock.unlock();
        m_streams.pump();
        lock.lock();
        m_wakeup.wait_for(lock, poll_interval, [this] { return m_stop || m_woken; });
    }
}

}  // namespace qs
