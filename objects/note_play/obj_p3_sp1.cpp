// obj_p3_sp1: a variant of the lane-3 note with obj_p3 as its parent. No room
// places it and no handler creates it; it is kept because the game data holds it.
//
// Fields: soundname (as obj_p3's). Events: Create; every other event comes from
// obj_p3 through the parent chain.
#include "objects/object_support.h"
#include "resource_ids.h"

namespace qs {

namespace {

// Create: the parent's Create, then the lane-3 hit sound.
void gml_Object_obj_p3_sp1_Create_0(Ctx& c) {
    action_inherited(c);
    variable_set(c, soundname, snd_E);
}

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_p3_sp1_Create_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
