// SPDX-License-Identifier: GPL-3.0-or-later
// The program's menus: the main menu that F10 opens and its sub-menus, run
// by the menu engine of ui/menus.h, and the state they share.
#pragma once
#include <cstdint>

#include "ui/menus.h"

inline constexpr int PRINT_TO_PRINTER = 0;
inline constexpr int PRINT_TO_FILE = 1;

struct MenuState {
    int16_t menuRequests;  // EditorResult flags the main menu hands back
    int16_t printTarget;   // PRINT_TO_PRINTER or PRINT_TO_FILE; not saved
    bool viewsDisabled;    // /D: the log views are refused
};

extern MenuState gMenus;

// Start of a run: no requests, printing to the printer, views enabled.
void resetMenus();

// F10: the main menu; returns menuRequests.
int mainMenu();

// The sub-menus: MENU_BACK (to the main menu) or MENU_CLOSE (close all).
int viewMenu();
int printMenu();
int fileMenu();
int otherFormatMenu();
int settingsMenu();
int contestsMenu();
int databaseMenu();
