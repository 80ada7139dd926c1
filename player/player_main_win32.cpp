// The program's entry: the start dialog, the loading window, then the player object plays the demo.
#include <windows.h>

#include "kit/debug_output.h"
#include "player/player.h"
#include "player/res/resource_ids.h"

namespace {

// Written only when the start dialog closes with OK, and WinMain reads it only after the dialog
// has returned 1, so the OK choice always decides the mode.
bool g_fullscreen = true;

// Returns 1 for a message it handled and 0 to leave it to the dialog manager; the fullscreen box
// starts checked.
INT_PTR CALLBACK start_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckDlgButton(dialog, IDC_FULLSCREEN, BST_CHECKED);
        return 1;
    case WM_COMMAND:
        // Only notification code 0 passes on, as for button clicks and menu commands; accelerator
        // commands (1) and other control notifications are left unhandled.
        if (HIWORD(wparam) != 0) return 0;
        if (LOWORD(wparam) == IDOK) {
            g_fullscreen = IsDlgButtonChecked(dialog, IDC_FULLSCREEN) == BST_CHECKED;
            // End code 1 is the only one WinMain goes on with; cancel ends with 2.
            EndDialog(dialog, 1);
            return 1;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 2);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Anything but 1 ends the program with 0 before anything is created: cancel (2), or a dialog
    // that could not be shown.
    if (DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_START), nullptr, start_dialog_proc, 0) != 1) return 0;

    // No dialog procedure is given; the window is shown and painted once, then stays up while
    // plugins, devices and the document load.
    HWND loading = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_LOADING), nullptr, nullptr, 0);
    if (loading) {
        ShowWindow(loading, SW_SHOW);
        UpdateWindow(loading);
    }

    PlayerC* player = new PlayerC();
    player->registry().load_plugins("data");
    if (!player->init_player(instance, g_fullscreen)) {
        debug_output("init failed\n");
        delete player;
        return -1;
    }
    if (player->load_document(kDocumentPath) != 0) {
        debug_output("load failed\n");
        delete player;
        return -1;
    }
    if (loading) {
        ShowWindow(loading, SW_HIDE);
        DestroyWindow(loading);
    }
    // run stops the music and shuts the devices down itself; the player is deleted after it, and
    // its result becomes the exit code.
    const int result = player->run();
    delete player;
    return result;
}
