// Resource ids of the player program.
#pragma once

#define IDD_START 101
#define IDI_PLAYER 102
#define IDI_DOCUMENT 103
#define IDB_START 107
#define IDD_LOADING 115
#define IDB_LOADING 116
#define IDC_FULLSCREEN 1000
