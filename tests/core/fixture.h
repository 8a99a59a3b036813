// A small game built in code for the engine's tests: sprites, objects and
// rooms in a GameData, handlers of the test's own in a hand-over record.
//
// The fixture's handlers write what they see into the engine's trace through
// url_open ("note"), so every engine keeps its own log and two engines in one
// test never share state.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_state.h"
#include "engine/core/handover_record.h"

namespace qs::test {

// The fixture game's user variables: two in every instance, two global, in
// the order the record names them.
inline constexpr UserVar counter{0};
inline constexpr UserVar fraction{1};
inline constexpr GlobalVar mode{0};
inline constexpr GlobalVar stage{1};

// Writes `what` into the engine's trace of this step.
inline void note(Ctx& c, std::string_view what) { url_open(c, what); }

class FixtureGame {
public:
    FixtureGame() {
        data.default_font.name = "default";
        add_sprite("spr_block", 32, 32, 0, 0);
    }

    // A one-frame sprite with its box covering the whole picture unless given.
    int add_sprite(std::string name, int w, int h, int origin_x, int origin_y) {
        Sprite s;
        s.name = std::move(name);
        s.width = w;
        s.height = h;
        s.origin_x = origin_x;
        s.origin_y = origin_y;
        s.bbox_right = w - 1;
        s.bbox_bottom = h - 1;
        s.frames.push_back(
            Image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)});
        data.sprites.push_back(std::move(s));
        return static_cast<int>(data.sprites.size()) - 1;
    }

    int add_object(std::string name, int sprite = 0, int depth = 0, bool persistent = false) {
        ObjectDef o;
        o.name = std::move(name);
        o.sprite = sprite;
        o.depth = depth;
        o.persistent = persistent;
        data.objects.push_back(std::move(o));
        return static_cast<int>(data.objects.size()) - 1;
    }

    int add_room(std::string name, int w = 416, int h = 640) {
        Room r;
        r.name = std::move(name);
        r.width = w;
        r.height = h;
        data.rooms.push_back(std::move(r));
        return static_cast<int>(data.rooms.size()) - 1;
    }

    void place(int room, int id, int object, float x, float y) {
        RoomInstance ri;
        ri.id = id;
        ri.object = object;
        ri.x = x;
        ri.y = y;
        data.rooms[room].instances.push_back(ri);
    }

    // Binds `fn` as the handler `gml_Object_<object>_<event>`, e.g. on("obj_a", "Step_0", ...).
    void on(const std::string& object, const std::string& event, Handler fn) {
        m_names.push_back("gml_Object_" + object + "_" + event);
        handlers.push_back(HandlerEntry{m_names.back().c_str(), fn});
    }

    HandoverRecord record() const {
        HandoverRecord r;
        r.instance_slots = 2;
        r.global_slots = 2;
        r.handlers = handlers;
        r.variable_names = variable_names;
        r.function_names = function_names;
        return r;
    }

    GameData data;
    std::vector<HandlerEntry> handlers;
    // The user variables' names, then those of the built-ins the handlers use.
    std::vector<const char*> variable_names = {"counter", "fraction", "mode", "stage"};
    std::vector<const char*> function_names;

private:
    std::deque<std::string> m_names;
};

// An engine running a fixture game with sinks that drop everything (or the
// given drawing sink), and the notes of every step.
class FixtureRun {
public:
    explicit FixtureRun(const FixtureGame& game, Graphics* graphics = nullptr,
                        std::uint64_t seed = 1)
        : m_record(game.record()),
          m_engine(game.data, m_record,
                   Services{graphics != nullptr ? graphics : &m_null, &m_audio, nullptr}, seed) {}

    Engine& engine() { return m_engine; }
    EngineState& state() { return state_of(m_engine); }

    // Runs one step; returns its notes and other trace events as text.
    std::vector<std::string> step() {
        m_last = m_engine.step();
        std::vector<std::string> out;
        for (const TraceEvent& e : m_engine.step_events()) {
            switch (e.kind) {
                case TraceEvent::Kind::UrlOpen:
                    out.push_back(e.name);
                    break;
                case TraceEvent::Kind::RoomGoto:
                    out.push_back("goto " + e.name);
                    break;
                case TraceEvent::Kind::Restart:
                    out.push_back("restart");
                    break;
                case TraceEvent::Kind::SoundPlay:
                    out.push_back("play " + e.name);
                    break;
                case TraceEvent::Kind::SoundStop:
                    out.push_back("stop " + e.name);
                    break;
            }
        }
        return out;
    }
    const StepResult& last() const { return m_last; }

    // The live instance with this id, or null.
    Instance* instance(std::uint32_t id) {
        Instance* inst = state().find(id);
        return inst != nullptr && !inst->destroyed ? inst : nullptr;
    }

private:
    HandoverRecord m_record;
    NullGraphics m_null;
    SilentAudio m_audio;
    Engine m_engine;
    StepResult m_last;
};

}  // namespace qs::test
