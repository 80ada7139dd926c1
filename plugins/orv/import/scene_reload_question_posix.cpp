// Natively there is no dialog: the question cannot be shown, so the old custom-attribute tracks stay.
#include "plugins/orv/import/scene_reload_question_platform.h"

int show_reload_question(int*) { return -1; }
