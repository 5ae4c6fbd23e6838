// SPDX-License-Identifier: GPL-3.0-or-later
// The menu engine: menus drawn in one framed window at the right edge of the
// screen, with a moving bar and one hot key per item. Each menu is a table
// (heading, item texts, hot keys, the action of each item) run by the same
// loop; app/main_menu.h holds the program's menus.
//
// Window: column 58, row 2, interior 20 x 10 (screen columns 59-78, rows
// 3-12); heading at interior (1, 0), item i at interior (1, 2 + i), so its
// screen row is i + 5.
#pragma once
#include <cstdint>

inline constexpr int MENU_WINDOW_X = 58;
inline constexpr int MENU_WINDOW_Y = 2;
inline constexpr int MENU_WINDOW_WIDTH = 20;
inline constexpr int MENU_WINDOW_HEIGHT = 10;
inline constexpr int MENU_FIRST_ITEM_ROW = MENU_WINDOW_Y + 3;  // screen row of item 0

// menuChoose answers besides an item index or a key.
inline constexpr int MENU_GO_BACK = 254;
inline constexpr int MENU_CLOSE_ALL = 255;

// What a menu item's action asks of its menu.
inline constexpr int MENU_STAY = -1;  // draw the menu again, bar where it was
inline constexpr int MENU_BACK = 0;   // a sub-menu's "back to the main menu"
inline constexpr int MENU_CLOSE = 1;  // close every menu

// One item of a menu table. text may hold one "%s", filled by argument().
struct MenuItem {
    const char* text;          // hot key in brackets; sub-menus end in " " and code 26
    const char* hotKeys;       // the upper-case keys that choose it
    int (*action)();           // MENU_STAY / MENU_BACK / MENU_CLOSE; null: nothing yet
    const char* (*argument)(); // the text for "%s", or null
};

struct Menu {
    const char* heading;
    const MenuItem* items;
    int count;
};

// The bar on item current and the keys of one menu: the chosen index (Enter,
// Right), a key upper-cased, MENU_GO_BACK (Left) or MENU_CLOSE_ALL (Esc,
// F10). current follows Up and Down.
int menuChoose(int itemCount, int& current);

// The loop of one menu in the open menu window: draws it, chooses, acts.
// A sub-menu answers MENU_BACK or MENU_CLOSE; the main menu (topLevel)
// ignores Left and ends only with MENU_CLOSE.
int runMenu(const Menu& menu, bool topLevel);
