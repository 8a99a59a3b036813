// Steps per second of a song-sized room, headless, drawing into a sink that
// drops everything: about 2,000 instances falling 6 px per step with the
// collision pairs of a song room. The target is 20,000 steps per second or
// more on one core; the figure is the items_per_second counter.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handover_record.h"

namespace qs {
namespace {

// Object indices of the benchmark game.
constexpr int obj_line = 0;       // the one-row judging line
constexpr int obj_fall_line = 1;  // falling reference lines
constexpr int obj_note = 2;       // falling notes
constexpr int obj_autoplay = 3;   // the one-row autoplay line
constexpr int obj_keys = 4;       // key tests by action_if_object

constexpr int fall_lines = 800;
constexpr int notes = 1200;
constexpr int spr_row = 0;
constexpr int spr_note = 1;
constexpr int spr_fall_line = 2;

Sprite make_sprite(const char* name, int w, int h, int ox, int oy) {
    Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.origin_x = ox;
    s.origin_y = oy;
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    s.frames.push_back(
        Image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)});
    return s;
}

GameData song_room() {
    GameData data;
    data.sprites = {make_sprite("spr_row", 416, 1, 0, 0),
                    make_sprite("spr_note", 65, 54, 32, 26),
                    make_sprite("spr_fall_line", 416, 2, 0, 0)};
    const auto object = [&](const char* name, int sprite, int depth) {
        ObjectDef o;
        o.name = name;
        o.sprite = sprite;
        o.depth = depth;
        data.objects.push_back(o);
    };
    object("obj_line", spr_row, 2);
    object("obj_fall_line", spr_fall_line, 2);
    object("obj_note", spr_note, 1);
    object("obj_autoplay", spr_row, 2);
    object("obj_keys", -1, 0);
    Room room;
    room.name = "rm_song";
    room.width = 416;
    room.height = 640;
    int id = 100001;
    const auto place = [&](int obj, float x, float y) {
        RoomInstance ri;
        ri.id = id++;
        ri.object = obj;
        ri.x = x;
        ri.y = y;
        room.instances.push_back(ri);
    };
    place(obj_line, 0, 544);
    place(obj_autoplay, 0, 550);
    place(obj_keys, 0, 0);
    for (int i = 0; i < fall_lines; ++i) {
        place(obj_fall_line, 0, static_cast<float>(-150 * i));
    }
    const float lanes[] = {64, 160, 256, 352};
    for (int i = 0; i < notes; ++i) {
        place(obj_note, lanes[i % 4], static_cast<float>(-100 * i - 2 * (i % 7)));
    }
    data.rooms.push_back(std::move(room));
    return data;
}

// The benchmark game's two instance variables, as its record names them.
constexpr UserVar hits{0};
constexpr UserVar key_hits{1};
const char* const variable_names[] = {"hits", "key_hits"};

void fall(Ctx& c) { action_move(c, "010000000", 6); }
void count_hit(Ctx& c) { variable_add(c, hits, 1); }
void show(Ctx& c) { builtin_variable_set(c, Builtin::visible, 1); }
void keys_step(Ctx& c) {
    action_set_relative(c, 1);
    if (action_if_object(c, obj_note, 64, 544) > 0.5) {
        variable_add(c, key_hits, 1);
    }
    action_set_relative(c, 0);
}

const HandlerEntry handlers[] = {
    {"gml_Object_obj_fall_line_Create_0", fall},
    {"gml_Object_obj_note_Create_0", fall},
    {"gml_Object_obj_note_Other_1", show},
    {"gml_Object_obj_line_Collision_1", count_hit},
    {"gml_Object_obj_line_Collision_2", count_hit},
    {"gml_Object_obj_note_Collision_3", count_hit},
    {"gml_Object_obj_keys_Step_0", keys_step},
};

void BM_SongRoomStep(benchmark::State& state) {
    const GameData data = song_room();
    HandoverRecord record;
    record.instance_slots = 2;
    record.handlers = handlers;
    record.variable_names = variable_names;
    NullGraphics graphics;
    SilentAudio audio;
    Engine engine(data, record, Services{&graphics, &audio, nullptr}, 1);
    engine.start();
    for (auto _ : state) {
        const StepResult r = engine.step();
        benchmark::DoNotOptimize(r);
    }
    if (engine.fatal()) {
        state.SkipWithError(engine.fatal()->c_str());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["instances"] = fall_lines + notes + 3;
}
BENCHMARK(BM_SongRoomStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace qs

BENCHMARK_MAIN();
