// The frame writer's queue and workers (see frame_writer.h).
#include "engine/runner/frame_writer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/media/png_write.h"

namespace qs {
namespace {

// Frames waiting per worker: enough to keep each busy, few enough to stay small.
constexpr std::size_t queued_per_worker = 2;
constexpr int max_workers = 6;

// Writes a frame to a side file that takes its name once whole, so a failed
// write leaves nothing half written.
bool write_whole(const std::string& path, const Image& frame, std::string& error) {
    const std::string part = path + ".part";
    std::error_code failure;
    // Frames are for tests and for looking at: the fast encoding, with the same pixels.
    if (media::write_png(part, frame, error, media::PngEncoding::Fast)) {
        std::filesystem::rename(part, path, failure);
        if (!failure) {
            return true;
        }
        error = failure.message();
    }
    std::filesystem::remove(part, failure);
    return false;
}

}  // namespace

FrameWriter::FrameWriter(int workers)
    : m_limit(queued_per_worker * static_cast<std::size_t>(std::max(workers, 1))) {
    for (int i = 0; i < std::max(workers, 1); ++i) {
        m_threads.emplace_back([this] { work(); });
    }
}

FrameWriter::~FrameWriter() {
    {
        std::unique_lock lock(m_mutex);
        drain(lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_threads) {
        t.join();
    }
}

int FrameWriter::default_workers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, max_workers);
}

bool FrameWriter::write(const std::string& path, const Image& frame, std::string& error) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < m_limit || m_fault; });
    if (m_fault) {
        return first_fault(lock, error);
    }
    Job job;
    job.order = m_next_order++;
    job.path = path;
    if (!m_spare.empty()) {
        job.frame = std::move(m_spare.back());
        m_spare.pop_back();
    }
    job.frame.width = frame.width;
    job.frame.height = frame.height;
    job.frame.rgba.assign(frame.rgba.begin(), frame.rgba.end());
    m_queue.push_back(std::move(job));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

bool FrameWriter::finish(std::string& error) {
    std::unique_lock lock(m_mutex);
    drain(lock);
    return !m_fault || first_fault(lock, error);
}

void FrameWriter::drain(std::unique_lock<std::mutex>& lock) {
    m_changed.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
}

bool FrameWriter::first_fault(std::unique_lock<std::mutex>& lock, std::string& error) {
    // A frame queued before the failed one may still fail too and come first.
    drain(lock);
    error = m_fault->message;
    return false;
}

void FrameWriter::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty()) {
            return;
        }
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_busy;
        const bool skip = m_fault.has_value() && m_fault->order < job.order;
        lock.unlock();
        m_changed.notify_all();

        std::string error;
        const bool written = skip || write_whole(job.path, job.frame, error);

        lock.lock();
        --m_busy;
        if (!written && (!m_fault || job.order < m_fault->order)) {
            m_fault = Fault{job.order, job.path + ": " + error};
        }
        m_spare.push_back(std::move(job.frame));
        lock.unlock();
        m_changed.notify_all();
        lock.lock();
    }
}

}  // namespace qs
