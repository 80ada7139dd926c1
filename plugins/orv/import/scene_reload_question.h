// The importer's reload question ("Custom attributes setup"): a layout dialog on Windows; natively (and
// in tests on either platform) an answer given by a hook.
#pragma once

// Shows the question modally. 1 "Yes", 2 "No" (also the window's cancel), -1 when it cannot be shown;
// do_not_ask receives the state of the "Do not ask next time" box.
int ask_reload_question(int* do_not_ask);

// Tests answer the question through a hook; null restores the default (the dialog on Windows, -1 natively).
using ReloadQuestionHook = int (*)(int* do_not_ask);
void set_reload_question_hook(ReloadQuestionHook hook);
