// obj_title_krv_pixelized: the picture of the performer KRV on the title
// screen, bobbing 4 px about y 325, in phase with the title art but opposite
// to it (moving down first). The title pictures set its depth (0 or 3) to put
// it over or under themselves.
//
// Fields: startpaused (1 from Create on; the Step moves only while it is 1),
// sinx (the phase counter, +1 a step).
// Events: Create, Step.
#include "objects/object_support.h"

namespace qs {
namespace {

void gml_Object_obj_title_krv_pixelized_Create_0(Ctx& c) {
    variable_set(c, startpaused, 1);
    variable_set(c, sinx, 0);
}

// Step: y = 325 + 4 sin(n/13).
void gml_Object_obj_title_krv_pixelized_Step_0(Ctx& c) {
    if (takes_branch(action_if_variable(c, variable_get(c, startpaused), 1, 0))) {
        variable_add(c, sinx, 1);
        builtin_variable_set(c, Builtin::y, sin(c, variable_get(c, sinx) / 13) * 4 + 325);
    }
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_title_krv_pixelized_Create_0),
    QS_HANDLER(gml_Object_obj_title_krv_pixelized_Step_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
