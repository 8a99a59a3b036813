// Builds the game's hand-over record from the embedded data block, the
// handler table and the two name tables that the handlers' calls go through.
#include "objects/handover.h"

#include <span>

#include "engine/data/embedded.h"
#include "objects/handler_registry.h"

namespace qs {
namespace {

// The slot counts of the user variables: globals and per instance.
constexpr int global_slot_count = 3;
constexpr int instance_slot_count = 7;

// The variables the handlers use: the 7 instance slots and the 3 globals in
// their fixed order, then the built-ins they read or write.
constexpr const char* variable_names[] = {
    "soundname",
    "reflinecount",
    "reflinecount_counted",
    "introskipped",
    "startpaused",
    "sinx",
    "fadedin",
    "autoplayon",
    "showreflines",
    "titlesong",
    "x",
    "y",
    "depth",
    "visible",
    "image_alpha",
    "image_xscale",
    "image_yscale",
    "room_width",
    "background_visible",
    "background_hspeed",
};

// The engine functions the handlers call through call_builtin.
constexpr const char* function_names[] = {
    "action_if_variable",      "action_if_object",  "event_user",          "action_set_score",
    "action_set_life",         "audio_play_sound",  "action_inherited",    "action_color",
    "action_draw_variable",    "action_font",       "action_draw_text",    "string_width",
    "action_another_room",     "action_sprite_set", "action_path_end",     "action_move_to",
    "action_sprite_transform", "action_set_vspeed", "action_sprite_color", "sin",
    "draw_text_color",         "action_if_score",   "action_draw_score",   "action_draw_life",
    "audio_stop_sound",        "url_open",          "action_draw_sprite",  "draw_rectangle",
    "action_draw_rectangle",
};

static_assert(global_slot_count == global_var_count);
static_assert(instance_slot_count == user_var_count);

HandoverRecord make_record() {
    const std::span<const std::uint8_t> block = embedded_game_data();
    HandoverRecord record;
    record.game_data = block.data();
    record.game_data_size = block.size();
    record.global_slots = global_slot_count;
    record.instance_slots = instance_slot_count;
    record.handlers = game_handler_table();
    record.variable_names = variable_names;
    record.function_names = function_names;
    return record;
}

}  // namespace

const HandoverRecord& game_handover() {
    static const HandoverRecord record = make_record();
    return record;
}

}  // namespace qs
