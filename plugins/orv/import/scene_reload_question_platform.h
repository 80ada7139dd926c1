// The platform's own form of the reload question, behind ask_reload_question.
#pragma once

// The question itself: the layout dialog on Windows, -1 (cannot be shown) elsewhere.
int show_reload_question(int* do_not_ask);
