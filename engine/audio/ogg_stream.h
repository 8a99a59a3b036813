// Streamed songs: a fixed set of slots, each an Ogg Vorbis file being decoded
// into its own ring of frames that one mixer voice reads. Memory is the rings,
// allocated once, so a four-minute song costs what a ten-second one does.
//
// Threads and who may do what:
//   main thread      claim() a Free slot for a file (Free -> Requested);
//   streaming side   pump(): opens Requested files, fills rings, frees
//                    released slots (-> Free);
//   mixer            mix(), drained() and release() on the slot of its voice.
// pump() runs on the streaming thread (StreamThread) on a device, or
// synchronously before each offline render so offline results are exact.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/log_sink.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/sample_ring.h"

namespace qs {

class StreamSet {
public:
    // `slots` streams at once, each buffering `ring_frames` frames; faults are
    // reported to `log` (from whichever thread pumps).
    StreamSet(int slots, std::size_t ring_frames, LogSink log);
    ~StreamSet();
    StreamSet(const StreamSet&) = delete;
    StreamSet& operator=(const StreamSet&) = delete;

    // Main thread: reserves a free slot to stream `path`; -1 when all are busy.
    int claim(const std::string& path, Looping looping);

    // Mixer: adds up to `frames` decoded frames times `gain` into `out`;
    // returns how many there were.
    std::size_t mix(int slot, float* out, std::size_t frames, float gain);
    // Mixer: true once the song has ended (or failed) and all of it was mixed.
    bool drained(int slot) const;
    // Mixer: the voice is done with `slot`; the streaming side closes it.
    void release(int slot);

    // Streaming side: opens, fills and frees slots as they ask.
    void pump();

private:
    enum class State : int { Free, Requested, Streaming, Finished, Failed };
    struct Slot;
    void fill(Slot& slot);
    // The file could not be opened or rewound: nothing more of it plays.
    void fail(Slot& slot, const std::string& reason);
    // The file broke while playing: what was decoded plays, then silence.
    void broke(Slot& slot, const std::string& reason);

    std::vector<std::unique_ptr<Slot>> m_slots;
    LogSink m_log;
};

// Runs StreamSet::pump() on a thread of its own until destroyed.
class StreamThread {
public:
    // Starts pumping `streams`, which must outlive this.
    explicit StreamThread(StreamSet& streams);
    ~StreamThread();
    StreamThread(const StreamThread&) = delete;
    StreamThread& operator=(const StreamThread&) = delete;
    // Pump now rather than at the next poll (a song was just claimed).
    void wake();

private:
    void run();

    StreamSet& m_streams;
    std::mutex m_mutex;
    std::condition_variable m_wakeup;
    bool m_woken = false;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace qs
