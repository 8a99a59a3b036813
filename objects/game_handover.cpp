// Builds the game's hand-over record from the embedded data block, the
// handler table and the two name tables that the handlers' calls go through.
#include "objects/game_handover.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "engine/data/embedded.h"
#include "objects/game_variables.h"
#include "objects/handler_registry.h"

namespace qs {
namespace {

// The built-in variables the handlers read or write.
constexpr const char* builtin_variable_names[] = {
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

// The variables the handlers use: the instance slots and the globals in
// their fixed order, then the built-ins.
constexpr auto variable_names = [] {
    std::array<const char*,
               instance_variable_names.size() + global_variable_names.size() +
                   std::size(builtin_variable_names)>
        all{};
    auto out =
        std::copy(instance_variable_names.begin(), instance_variable_names.end(), all.begin());
    out = std::copy(global_variable_names.begin(), global_variable_names.end(), out);
    std::copy(std::begin(builtin_variable_names), std::end(builtin_variable_names), out);
    return all;
}();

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

HandoverRecord make_record() {
    const std::span<const std::uint8_t> block = embedded_game_data();
    HandoverRecord record;
    record.game_data = block.data();
    record.game_data_size = block.size();
    record.global_slots = static_cast<int>(global_variable_names.size());
    record.instance_slots = static_cast<int>(instance_variable_names.size());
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
