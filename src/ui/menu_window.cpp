// SPDX-License-Identifier: GPL-3.0-or-later
// The loop that every menu runs in the shared menu window: drawing the
// heading and the items, the bar, the keys, and hot keys. Absolute screen
// coordinates for the bar; the items are printed relative to the window.
#include <cstdio>
#include <cstring>

#include "platform/key_codes.h"
#include "platform/video_memory.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace {

constexpr int SLOT_MENU_TEXT = 48;
constexpr int SLOT_MENU_MARK = 49;
constexpr int BAR_LEFT = MENU_WINDOW_X + 1;                       // column 59
constexpr int BAR_RIGHT = MENU_WINDOW_X + MENU_WINDOW_WIDTH;      // column 78

// The bar on one item row; markColumn is where the hot-key letter stood.
struct Bar {
    int row;
    int markColumn;
};

void setRowAttr(int row, uint8_t attr) {
    if (row < 0 || row >= SCREEN_ROWS) return;
    for (int x = BAR_LEFT; x <= BAR_RIGHT; ++x) gVideo.cells[row][x].attr = attr;
    markDrawn();
}

Bar barOn(int item) {
    Bar bar{MENU_FIRST_ITEM_ROW + item, -1};
    if (bar.row < 0 || bar.row >= SCREEN_ROWS) return bar;
    uint8_t mark = colour(SLOT_MENU_MARK);
    for (int x = BAR_LEFT; x <= BAR_RIGHT && bar.markColumn < 0; ++x)
        if (gVideo.cells[bar.row][x].attr == mark) bar.markColumn = x;
    setRowAttr(bar.row, mark);
    return bar;
}

void barOff(const Bar& bar) {
    setRowAttr(bar.row, colour(SLOT_MENU_TEXT));
    if (bar.markColumn >= 0) gVideo.cells[bar.row][bar.markColumn].attr = colour(SLOT_MENU_MARK);
    markDrawn();
}

void drawMenu(const Menu& menu) {
    setTextAttr(colour(SLOT_MENU_TEXT));
    setMarkAttr(colour(SLOT_MENU_MARK));
    clearRegion();
    printIn(1, 0, "%s", menu.heading);
    for (int i = 0; i < menu.count; ++i) {
        const MenuItem& item = menu.items[i];
        char line[64];
        if (item.argument)
            std::snprintf(line, sizeof line, item.text, item.argument());
        else
            std::snprintf(line, sizeof line, "%s", item.text);
        printMarked(1, 2 + i, "%s", line);
    }
}

// The item whose hot keys hold key, or -1.
int itemOfKey(const Menu& menu, int key) {
    if (key <= 0 || key > 255) return -1;
    for (int i = 0; i < menu.count; ++i)
        if (menu.items[i].hotKeys && std::strchr(menu.items[i].hotKeys, key)) return i;
    return -1;
}

}  // namespace

int menuChoose(int itemCount, int& current) {
    if (current < 0) current = 0;
    if (current > itemCount - 1) current = itemCount - 1;
    Bar bar = barOn(current);
    for (;;) {
        gotoXY(0, 2 + current);
        int key = waitKey();
        switch (key) {
            case KEY_ENTER:
            case KEY_RIGHT:
                barOff(bar);
                return current;
            case KEY_ESC:
            case KEY_F10:
                barOff(bar);
                return MENU_CLOSE_ALL;
            case KEY_LEFT:
                barOff(bar);
                return MENU_GO_BACK;
            case KEY_UP:
            case KEY_DOWN: {
                int next = key == KEY_UP ? current - 1 : current + 1;
                if (next < 0 || next > itemCount - 1) break;
                barOff(bar);
                current = next;
                bar = barOn(current);
                break;
            }
            case KEY_INS: toggleInsertMode(); break;
            default:
                // Control codes and the two answer codes 254/255 would read as an
                // item index or a menu answer: they are ignored like extended keys.
                if (key >= EXTENDED || key < KEY_SPACE || key == MENU_GO_BACK || key == MENU_CLOSE_ALL) break;
                barOff(bar);
                return upcase(static_cast<uint8_t>(key));
        }
    }
}

int runMenu(const Menu& menu, bool topLevel) {
    int current = 0;
    for (;;) {
        drawMenu(menu);
        int answer = menuChoose(menu.count, current);
        if (answer == MENU_CLOSE_ALL) return MENU_CLOSE;
        if (answer == MENU_GO_BACK) {
            if (topLevel) continue;
            return MENU_BACK;
        }
        int item = answer < menu.count ? answer : itemOfKey(menu, answer);
        if (item < 0) continue;
        current = item;
        if (!menu.items[item].action) continue;
        pushAttrs();
        int result = menu.items[item].action();
        popAttrs();
        if (result == MENU_CLOSE) return MENU_CLOSE;
    }
}
