// The import's questions: another path for a file that cannot be opened, and the image's settings.
#pragma once

#include <string>

// The image members the settings dialog edits in place.
struct PngSettingsFieldsC {
    int* mipmap_mode;
    int* transparency_mode;
    int* stencil_red;
    int* stencil_green;
    int* stencil_blue;
    double* gamma;
    int* orientation;
};

// "Invalid path", then the file-open dialog: true with the chosen path, false when either is cancelled.
bool ask_for_other_path(std::string* path);

// The "PNG Settings [path]" dialog, its radios pre-selected from the modes given; unless it was cancelled
// the modes become the checked radios' values. The other fields are written back on any answer. Returns
// the id that closed it (1 OK, 2 Cancel).
int ask_png_settings(const char* path, const PngSettingsFieldsC& fields);
