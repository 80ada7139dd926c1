// The reload question as a layout dialog: two static lines, a gap, the buttons in the last two of four
// columns and the check box.
#include "plugins/orv/import/scene_reload_question_platform.h"

#include "pluginlib/layout_dialog.h"

int show_reload_question(int* do_not_ask)
{
    return layout_dialog("Custom attributes setup", 220, 1, "ssv4(2<><b><b>)h",
                         "You are about to reload scene.", 0,
                         "Do you want to reload also custom attributes tracks from ORV file ?", 0, 6, "Yes",
                         0x301, 1, "No", 0x300, 2, "Do not ask next time", 0x100, do_not_ask);
}
