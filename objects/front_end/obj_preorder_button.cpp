// obj_preorder_button: the song menu's red "Click to order" button, which
// opens the web store's front page, and above it the offers panel: the
// "Additional Content" heading and five offer lines on a half-transparent red
// strip across the room.
//
// The page's address is the game data's store_page_address setting.
//
// Fields: none of its own (position and sprite only).
// Events: Mouse 4 (left press over the button); Draw.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

constexpr double colour_red = 255;

// Offer lines, drawn 15 pixels apart from 85 pixels above the button.
struct OfferLine {
    const char* text;
    double dy;
};
constexpr OfferLine offers[] = {
    {"Quibblestomp 2 featuring Grommitt", -85},
    {"Quibblestomp: Baxtor DLC", -70},
    {"Quibblestomp - Oonaleigh", -55},
    {"Quibblestomp - Songs of the 70s", -40},
    {"Pemberlyn & Quillanby Combo-Pack DLC", -25},
};

// Mouse 4: open the store page; the menu goes on.
void gml_Object_obj_preorder_button_Mouse_4(Ctx& c) {
    url_open(c, game_setting(c, "store_page_address"));
}

// Draw, relative throughout: the heading picture, the red strip at half alpha
// (its corners from the button's own position), the button, then the texts in
// black in whatever font the last drawing left selected.
void gml_Object_obj_preorder_button_Draw_0(Ctx& c) {
    action_set_relative(c, 1);
    action_draw_sprite(c, spr_additional_content, 15, -105, -1);
    draw_set_alpha(c, 0.5);
    draw_set_color(c, colour_red);
    const double x = builtin_variable_get(c, Builtin::x);
    const double y = builtin_variable_get(c, Builtin::y);
    draw_rectangle(c, x - 110, y - 86, x + 301, y - 6, 0);
    draw_set_alpha(c, 1);
    draw_self(c);
    action_color(c, colour_black);
    action_draw_text(c, "Click to order", 30, 13);
    for (const OfferLine& line : offers) {
        action_draw_text(c, line.text, -105, line.dy);
    }
    action_set_relative(c, 0);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_preorder_button_Mouse_4),
    QS_HANDLER(gml_Object_obj_preorder_button_Draw_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
