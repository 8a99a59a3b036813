// obj_ref_line_vert: a lane picture of which every song room holds a column.
// It removes itself in its own Create, so it is never drawn and meets nothing.
//
// Fields: none. Events: Create.
#include "objects/object_support.h"

namespace qs {

namespace {

// Create: gone at once.
void gml_Object_obj_ref_line_vert_Create_0(Ctx& c) { action_kill_object(c); }

constexpr HandlerEntry handlers[] = {
    QS_HANDLER(gml_Object_obj_ref_line_vert_Create_0),
};

}  // namespace

QS_REGISTER_HANDLERS(handlers);

}  // namespace qs
