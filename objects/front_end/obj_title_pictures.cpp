// obj_ostrevane, obj_karaoke_chicks, obj_dunmerel, obj_brindlemay,
// obj_velloran, obj_brackenfold_girl: the title screen's cycle of fading
// pictures.
//
// One picture lives at a time: it jumps to its start point, fades in while it
// drifts (some also grow), fades out, and in the Step in which it has faded
// out it destroys itself; its Destroy creates the next picture of the chain.
// Each Create also sets the depths of four title-screen objects, deciding
// whether the start button and the pixelised logo lie over the picture.
//
// Fields: image_alpha (single precision, never clamped), fadedin (0 while
// fading in, 1 from the Step in which the alpha first reaches 1), x, y and
// the image scales (single precision); the depth stays 2.
// Events: Create; Step; Destroy.
//
// The six objects share every body and differ only by the constants below.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {
namespace {

// What sets one picture apart from the others.
struct Picture {
    double start_x;  // where the Create puts it
    double start_y;
    double pixelized_depth;  // given to obj_title_krv_pixelized
    double button_depth;     // given to obj_title_start_button
    double scale_step;       // added to both image scales each Step
    double x_step;
    double y_step;
    double fade_in_step;  // added to the alpha while fading in
    int next;             // the object the Destroy creates
    double next_x;        // where it is created
    double next_y;
};

constexpr double logo_depth = 3;  // of obj_KRV_logo and obj_title_presents
constexpr double fade_out_step = -0.015;

constexpr Picture ostrevane{45, 160, 0, 1, 0.002, 0.75, 2, 0.0175, obj_karaoke_chicks, -336, 180};
constexpr Picture karaoke_chicks{-168, 50, 0, 1, 0, 4, 0.00002, 0.015, obj_dunmerel, 0, -339};
constexpr Picture dunmerel{135, 125, 0, 1, 0.003, -0.95, -1.1, 0.015, obj_brindlemay, 100, 216};
constexpr Picture brindlemay{-25, -50, 0, 1, 0, 0, 4.5, 0.015, obj_velloran, 100, 216};
constexpr Picture velloran{250, 385, 3, 4, 0, -5, 0.00002, 0.015, obj_brackenfold_girl, 0, -339};
constexpr Picture brackenfold_girl{16, 105, 0, 1, 0.003, 0, -1.15, 0.015, obj_ostrevane, 100, 216};

// Create: to the start point, invisible and fading in; then the depths of the
// four title-screen objects, each written from a with (other) block, which
// runs once, on the new picture itself.
void picture_create(Ctx& c, const Picture& p) {
    action_move_to(c, p.start_x, p.start_y);
    builtin_variable_set(c, Builtin::image_alpha, 0);
    variable_set(c, fadedin, 0);
    with(c, with_other, [&](Ctx& o) {
        builtin_variable_set_all(o, obj_title_krv_pixelized, Builtin::depth, p.pixelized_depth);
    });
    with(c, with_other, [&](Ctx& o) {
        builtin_variable_set_all(o, obj_title_start_button, Builtin::depth, p.button_depth);
    });
    with(c, with_other, [&](Ctx& o) {
        builtin_variable_set_all(o, obj_KRV_logo, Builtin::depth, logo_depth);
    });
    with(c, with_other, [&](Ctx& o) {
        builtin_variable_set_all(o, obj_title_presents, Builtin::depth, logo_depth);
    });
}

// Step: drift and grow; fade out (and go) once faded in, else fade in. The
// fade-out test comes first, so the Step that completes the fade-in never
// also starts the fade-out.
void picture_step(Ctx& c, const Picture& p) {
    action_set_relative(c, 1);
    builtin_variable_add(c, Builtin::image_xscale, p.scale_step);
    builtin_variable_add(c, Builtin::image_yscale, p.scale_step);
    builtin_variable_add(c, Builtin::x, p.x_step);
    builtin_variable_add(c, Builtin::y, p.y_step);
    if (takes_branch(action_if_variable(c, variable_get(c, fadedin), 1, 0))) {
        builtin_variable_add(c, Builtin::image_alpha, fade_out_step);
        if (takes_branch(
                action_if_variable(c, builtin_variable_get(c, Builtin::image_alpha), 0, 3))) {
            action_kill_object(c);
        }
    }
    if (takes_branch(action_if_variable(c, variable_get(c, fadedin), 0, 0))) {
        builtin_variable_add(c, Builtin::image_alpha, p.fade_in_step);
        if (takes_branch(
                action_if_variable(c, builtin_variable_get(c, Builtin::image_alpha), 1, 4))) {
            action_set_relative(c, 0);
            variable_set(c, fadedin, 1);
            action_set_relative(c, 1);
        }
    }
    action_set_relative(c, 0);
}

// Destroy: the next picture of the chain.
void picture_destroy(Ctx& c, const Picture& p) {
    action_create_object(c, p.next, p.next_x, p.next_y);
}

void gml_Object_obj_ostrevane_Create_0(Ctx& c) { picture_create(c, ostrevane); }
void gml_Object_obj_ostrevane_Step_0(Ctx& c) { picture_step(c, ostrevane); }
void gml_Object_obj_ostrevane_Destroy_0(Ctx& c) { picture_destroy(c, ostrevane); }

void gml_Object_obj_karaoke_chicks_Create_0(Ctx& c) { picture_create(c, karaoke_chicks); }
void gml_Object_obj_karaoke_chicks_Step_0(Ctx& c) { picture_step(c, karaoke_chicks); }
void gml_Object_obj_karaoke_chicks_Destroy_0(Ctx& c) { picture_destroy(c, karaoke_chicks); }

void gml_Object_obj_dunmerel_Create_0(Ctx& c) { picture_create(c, dunmerel); }
void gml_Object_obj_dunmerel_Step_0(Ctx& c) { picture_step(c, dunmerel); }
void gml_Object_obj_dunmerel_Destroy_0(Ctx& c) { picture_destroy(c, dunmerel); }

void gml_Object_obj_brindlemay_Create_0(Ctx& c) { picture_create(c, brindlemay); }
void gml_Object_obj_brindlemay_Step_0(Ctx& c) { picture_step(c, brindlemay); }
void gml_Object_obj_brindlemay_Destroy_0(Ctx& c) { picture_destroy(c, brindlemay); }

void gml_Object_obj_velloran_Create_0(Ctx& c) { picture_create(c, velloran); }
void gml_Object_obj_velloran_Step_0(Ctx& c) { picture_step(c, velloran); }
void gml_Object_obj_velloran_Destroy_0(Ctx& c) { picture_destroy(c, velloran); }

void gml_Object_obj_brackenfold_girl_Create_0(Ctx& c) { picture_create(c, brackenfold_girl); }
void gml_Object_obj_brackenfold_girl_Step_0(Ctx& c) { picture_step(c, brackenfold_girl); }
void gml_Object_obj_brackenfold_girl_Destroy_0(Ctx& c) { picture_destroy(c, brackenfold_girl); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_ostrevane_Create_0),
    QS_HANDLER(gml_Object_obj_ostrevane_Step_0),
    QS_HANDLER(gml_Object_obj_ostrevane_Destroy_0),
    QS_HANDLER(gml_Object_obj_karaoke_chicks_Create_0),
    QS_HANDLER(gml_Object_obj_karaoke_chicks_Step_0),
    QS_HANDLER(gml_Object_obj_karaoke_chicks_Destroy_0),
    QS_HANDLER(gml_Object_obj_dunmerel_Create_0),
    QS_HANDLER(gml_Object_obj_dunmerel_Step_0),
    QS_HANDLER(gml_Object_obj_dunmerel_Destroy_0),
    QS_HANDLER(gml_Object_obj_brindlemay_Create_0),
    QS_HANDLER(gml_Object_obj_brindlemay_Step_0),
    QS_HANDLER(gml_Object_obj_brindlemay_Destroy_0),
    QS_HANDLER(gml_Object_obj_velloran_Create_0),
    QS_HANDLER(gml_Object_obj_velloran_Step_0),
    QS_HANDLER(gml_Object_obj_velloran_Destroy_0),
    QS_HANDLER(gml_Object_obj_brackenfold_girl_Create_0),
    QS_HANDLER(gml_Object_obj_brackenfold_girl_Step_0),
    QS_HANDLER(gml_Object_obj_brackenfold_girl_Destroy_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
