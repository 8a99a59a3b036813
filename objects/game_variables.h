// The game's user variables: seven slots in every instance and three global
// ones, each list in its fixed slot order. The hand-over record hands the
// engine these names and counts; the handlers name a slot by its constant.
#pragma once

#include <array>
#include <string_view>

#include "engine/api/handler_api.h"

namespace qs {

inline constexpr std::array<const char*, 7> instance_variable_names = {
    "soundname",
    "reflinecount",
    "reflinecount_counted",
    "introskipped",
    "startpaused",
    "sinx",
    "fadedin",
};

inline constexpr std::array<const char*, 3> global_variable_names = {
    "autoplayon",
    "showreflines",
    "titlesong",
};

namespace game_variables {

template <std::size_t N>
consteval int slot_of(const std::array<const char*, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (std::string_view(names[i]) == name) {
            return static_cast<int>(i);
        }
    }
    throw "no user variable of that name";  // stops the compilation
}

}  // namespace game_variables

// The slot of a listed name; a name not in its list does not compile.
consteval UserVar instance_variable(std::string_view name) {
    return UserVar{game_variables::slot_of(instance_variable_names, name)};
}
consteval GlobalVar global_variable(std::string_view name) {
    return GlobalVar{game_variables::slot_of(global_variable_names, name)};
}

inline constexpr UserVar soundname = instance_variable("soundname");
inline constexpr UserVar reflinecount = instance_variable("reflinecount");
inline constexpr UserVar reflinecount_counted = instance_variable("reflinecount_counted");
inline constexpr UserVar introskipped = instance_variable("introskipped");
inline constexpr UserVar startpaused = instance_variable("startpaused");
inline constexpr UserVar sinx = instance_variable("sinx");
inline constexpr UserVar fadedin = instance_variable("fadedin");

inline constexpr GlobalVar autoplayon = global_variable("autoplayon");
inline constexpr GlobalVar showreflines = global_variable("showreflines");
inline constexpr GlobalVar titlesong = global_variable("titlesong");

}  // namespace qs
