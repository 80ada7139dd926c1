// The hook through which tests answer the reload question, shared by both platforms' question.
#include "plugins/orv/import/scene_reload_question.h"
#include "plugins/orv/import/scene_reload_question_platform.h"

namespace {
ReloadQuestionHook g_hook = nullptr;
}

void set_reload_question_hook(ReloadQuestionHook hook) { g_hook = hook; }

int ask_reload_question(int* do_not_ask)
{
    if (g_hook) return g_hook(do_not_ask);
    return show_reload_question(do_not_ask);
}
