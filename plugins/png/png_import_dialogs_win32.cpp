// The import's dialogs on Windows: layout dialogs and the common file-open dialog.
#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "plugins/png/png_import_dialogs.h"
#include "plugins/png/png_settings_words.h"
#include "pluginlib/layout_dialog.h"

namespace {

// The layout's groups take the argument list of ask_png_settings in order, so a change to either
// must match the other.
constexpr char kSettingsLayout[] =
    "[3(<rrr><rrrr><rrrr>)][3(<rrr><rrrr><rrrr>)][3(<i><i><i>)]2(<[dc]><v2(<b><b>)>)";
// The first radio of a group starts a new group of radios; the others follow it.
constexpr unsigned kFirstRadioStyle = 0x30100;
constexpr unsigned kRadioStyle = 0x10100;
constexpr unsigned kDefaultButtonStyle = 0x10301;
constexpr unsigned kButtonStyle = 0x10300;
constexpr unsigned kFieldStyle = 0x10000;

}  // namespace

bool ask_for_other_path(std::string* path)
{
    // "Browse" closes with 1 and "Cancel" with 2; only 1 goes on to the file dialog.
    const int answer =
        layout_dialog("Invalid path", 200, 1, "s4(2<><b><b>)", "File not found on specified path.", 0u,
                      "Browse", kButtonStyle, 1, "Cancel", kDefaultButtonStyle, 2);
    if (answer != 1) return false;
    char file[MAX_PATH] = {};
    // At most 259 characters, so the current path and its terminator fit the MAX_PATH buffer the
    // dialog starts from.
    std::snprintf(file, sizeof file, "%.259s", path->c_str());
    OPENFILENAMEA open = {};
    open.lStructSize = sizeof open;
    // Pairs of description and pattern, each ended by a null, with a final extra null ending the
    // list.
    open.lpstrFilter = "PNG Image File (*.png)\0*.png\0All Files (*.*)\0*.*\0";
    open.nFilterIndex = 1;
    open.lpstrFile = file;
    open.nMaxFile = MAX_PATH;
    // The dialog returns only a path and file that exist, so the next open in read_file can still
    // fail only for other reasons.
    open.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // When no file was chosen the path is left as it was and the import ends.
    if (GetOpenFileNameA(&open) != 1) return false;
    *path = file;
    return true;
}

int ask_png_settings(const char* path, const PngSettingsFieldsC& f)
{
    char title[300];
    // The path is cut to 255 characters so the title fits its 300-byte buffer.
    std::snprintf(title, sizeof title, "PNG Settings [%.255s]", path);
    int mip[kRadioCount] = {}, trans[kRadioCount] = {};
    // A mode with no radio gets a default: mipmap mode 9 gives -1, so "no mipmaps" (radio 0) is
    // checked; an unknown transparency checks "use alpha from PNG" (radio 1).
    const int mip_radio = radio_of_mode(kMipmapRadioModes, *f.mipmap_mode);
    const int trans_radio = radio_of_mode(kTransparencyRadioModes, *f.transparency_mode);
    mip[mip_radio < 0 ? 0 : mip_radio] = 1;
    trans[trans_radio < 0 ? 1 : trans_radio] = 1;

    // The dialog writes the radio states and the stencil, gamma and orientation values through the
    // pointers given.
    const int answer = layout_dialog(
        title, 250, 1, kSettingsLayout, "Mipmap generation", "no mipmaps", kFirstRadioStyle, &mip[0],
        "simple mipmaps", kRadioStyle, &mip[1], "build mipmaps", kRadioStyle, &mip[2], "1 mipmap",
        kRadioStyle, &mip[3], "2 mipmaps", kRadioStyle, &mip[4], "3 mipmaps", kRadioStyle, &mip[5],
        "4 mipmaps", kRadioStyle, &mip[6], "5 mipmaps", kRadioStyle, &mip[7], "6 mipmaps", kRadioStyle,
        &mip[8], "7 mipmaps", kRadioStyle, &mip[9], "8 mipmaps", kRadioStyle, &mip[10],
        "Transparency setting", "no alpha", kFirstRadioStyle, &trans[0], "use alpha from PNG", kRadioStyle,
        &trans[1], "stencil", kRadioStyle, &trans[2], "r+g+b", kRadioStyle, &trans[3], "(r+g+b)/2",
        kRadioStyle, &trans[4], "(r+g+b)/3", kRadioStyle, &trans[5], "r*r+g*g+b*b", kRadioStyle, &trans[6],
        "(r*r+g*g+b*b)/2", kRadioStyle, &trans[7], "(r*r+g*g+b*b)/3", kRadioStyle, &trans[8],
        "(r*r+g*g+b*b)/4", kRadioStyle, &trans[9], "sqrt(r*r+g*g+b*b)", kRadioStyle, &trans[10],
        "Stencil color", "Red:", 2, kFieldStyle, 50, f.stencil_red, "%3d", 0, 255, "Green:", 2, kFieldStyle,
        50, f.stencil_green, "%3d", 0, 255, "Blue:", 2, kFieldStyle, 50, f.stencil_blue, "%3d", 0, 255,
        "Misc", "Gamma correction:", 0, kFieldStyle, 30, f.gamma, "%1.2f", 0.0, 100.0,
        "Orientation:", kFieldStyle, 60, "Swapped\nOpenGL", f.orientation, 24, "OK", kDefaultButtonStyle, 1,
        "Cancel", kButtonStyle, 2);
    // "Cancel" keeps the image's modes; the fields were written back by the dialog either way.
    if (answer != 2) {
        *f.mipmap_mode = mode_of_radios(kMipmapRadioModes, mip, *f.mipmap_mode);
        *f.transparency_mode = mode_of_radios(kTransparencyRadioModes, trans, *f.transparency_mode);
    }
    // 1 for OK and 2 for Cancel, as the caller tests.
    return answer;
}
