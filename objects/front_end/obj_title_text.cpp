// obj_title_text: the title song's blinking credit text at the bottom of the
// title screen, five black lines in the engine's default font whose alpha
// |cos(n/26)| runs from 1 to nearly 0 and back in the bobbing's period, n the
// count of drawn frames. Drawn last of all (depth -2), it ends by selecting
// font0 with left alignment, which the start button's texts and the song menu
// then find.
//
// Fields: sinx (the frame counter, +1 a drawn frame).
// Events: Create, Draw.
#include <array>
#include <string_view>

#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// One line of the credit text, offset from the instance's position.
struct CreditLine {
    double dx;
    double dy;
    std::string_view text;
};

constexpr std::array<CreditLine, 5> credit_lines = {{
    {60, 100, "Title Song:"},
    {20, 115, "KRV + Dunmerel"},
    {20, 130, "\"Marrowgate"},
    {30, 145, "Tessering\""},
    {-190, 165, "Game by the Quibblestomp team"},
}};

void gml_Object_obj_title_text_Create_0(Ctx& c) { variable_set(c, sinx, 0); }

// Draw, relative throughout (nothing in it offsets by the flag): each line in
// black at the alpha of this frame's count.
void gml_Object_obj_title_text_Draw_0(Ctx& c) {
    action_set_relative(c, 1);
    action_font(c, font_default, halign_left);
    variable_add(c, sinx, 1);
    for (const CreditLine& line : credit_lines) {
        const double alpha = abs(c, cos(c, variable_get(c, sinx) / 26));
        draw_text_color(c,
                        builtin_variable_get(c, Builtin::x) + line.dx,
                        builtin_variable_get(c, Builtin::y) + line.dy,
                        line.text,
                        colour_black,
                        colour_black,
                        colour_black,
                        colour_black,
                        alpha);
    }
    action_font(c, font0, halign_left);
    action_set_relative(c, 0);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_title_text_Create_0),
    QS_HANDLER(gml_Object_obj_title_text_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
