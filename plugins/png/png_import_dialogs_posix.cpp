// The import's questions where no dialog can be shown (the native build): a missing file is not looked
// for, and the settings stand as pre-selected, as if "OK" had been pressed.
#include "plugins/png/png_import_dialogs.h"

bool ask_for_other_path(std::string*) { return false; }

int ask_png_settings(const char*, const PngSettingsFieldsC&) { return 1; }
