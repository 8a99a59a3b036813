// Writes the runner's kept frames as PNG files on a few worker threads, so
// that the run goes on while earlier frames are encoded. Each frame is copied
// when it is handed in; at most a few wait at once, so memory stays small.
// Faults are told in step order: the one reported is that of the earliest
// frame that could not be written.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/game_data.h"

namespace qs {

class FrameWriter {
public:
    // `workers` threads (at least one).
    explicit FrameWriter(int workers);
    // Waits for the frames still queued.
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // Queues a copy of `frame` to be written to `path`, waiting while the
    // queue is full. False, with "PATH: reason" in `error`, once a frame has
    // failed: then nothing more is queued.
    bool write(const std::string& path, const Image& frame, std::string& error);
    // Waits until every queued frame is written; false with the first fault.
    bool finish(std::string& error);

    // The number of workers for this machine: a few, leaving a core to the run.
    static int default_workers();

private:
    struct Job {
        std::uint64_t order = 0;
        std::string path;
        Image frame;
    };
    struct Fault {
        std::uint64_t order = 0;
        std::string message;
    };

    void work();
    // With the lock held: waits until nothing is queued or being written.
    void drain(std::unique_lock<std::mutex>& lock);
    bool first_fault(std::unique_lock<std::mutex>& lock, std::string& error);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    std::vector<Image> m_spare;  // frame buffers to reuse
    std::optional<Fault> m_fault;
    std::size_t m_busy = 0;
    std::size_t m_limit;
    std::uint64_t m_next_order = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace qs
