// SPDX-License-Identifier: GPL-3.0-or-later
// One-line text input at the current print position (lastX, lastY of the text
// region). The text lives in the screen cells while it is edited; an offered
// initial text shows in the mark attribute until the first key. Only
// characters are written into the cells: no text here is a format string.
#include <cstring>

#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

constexpr int MAX_LINE = static_cast<int>(sizeof(DialogState::lineBuffer)) - 1;

// The field: width cells from an absolute (x, y), plus one spare cell that
// the shifts to the left pull in.
struct LineField {
    int x, y, width;      // absolute
    int regionX, regionY;  // the same first cell, relative to the text region

    uint8_t charAt(int i) const {
        int column = x + i;
        if (column < 0 || column >= SCREEN_COLUMNS || y < 0 || y >= SCREEN_ROWS) return ' ';
        return gVideo.cells[y][column].ch;
    }
    void put(int i, uint8_t ch, uint8_t attr) const { putCell(x + i, y, ch, attr); }
    // Characters move, each cell keeps its own attribute.
    void setChar(int i, uint8_t ch) const {
        int column = x + i;
        if (column < 0 || column >= SCREEN_COLUMNS || y < 0 || y >= SCREEN_ROWS) return;
        gVideo.cells[y][column].ch = ch;
        markDrawn();
    }
    void clear(int from, int to, uint8_t attr) const {
        for (int i = from; i <= to; ++i) put(i, ' ', attr);
    }
    void recolour(uint8_t attr) const {
        for (int i = 0; i < width; ++i) put(i, charAt(i), attr);
    }
    void cursorTo(int p) const { gotoXY(regionX + p, regionY); }
    static bool blank(uint8_t ch) { return ch == ' ' || ch == 0; }
    int endOfText() const {
        int end = width;
        while (end > 0 && blank(charAt(end - 1))) --end;
        return end;
    }
};

}  // namespace

const char* readLine(const char* initial, int width) {
    const ScreenState& g = gScreen;
    uint8_t textAttr = static_cast<uint8_t>(g.normalAttr);
    uint8_t markAttr = static_cast<uint8_t>(g.markAttr);
    LineField field{g.region.left - 1 + g.lastX, g.region.top - 1 + g.lastY, width, g.lastX, g.lastY};
    // The field stays on its row and inside lineBuffer.
    if (field.width > MAX_LINE) field.width = MAX_LINE;
    if (field.width > SCREEN_COLUMNS - field.x) field.width = SCREEN_COLUMNS - field.x;
    if (field.width < 0) field.width = 0;
    width = field.width;

    field.clear(0, width, textAttr);
    int p = 0;
    bool offered = false;
    if (initial && initial[0]) {
        for (int i = 0; i < width && initial[i]; ++i) field.put(i, static_cast<uint8_t>(initial[i]), markAttr);
        offered = true;
    }
    field.cursorTo(p);

    int insToggles = 0;
    const char* result = nullptr;
    for (;;) {
        int key = readKey();
        if (key == KEY_ENTER) {
            int end = field.endOfText();
            for (int i = 0; i < end; ++i) gDialogs.lineBuffer[i] = static_cast<char>(field.charAt(i));
            gDialogs.lineBuffer[end] = 0;
            gDialogs.lineKeptDefault = offered ? 1 : 0;
            result = gDialogs.lineBuffer;
            break;
        }
        if (key == KEY_ESC) break;

        bool character = key > 0 && key < EXTENDED && key != KEY_BACKSPACE;
        if (character) {
            if (p < width) {
                if (gScreen.insertMode)
                    for (int i = width - 1; i > p; --i) field.setChar(i, field.charAt(i - 1));
                field.put(p, static_cast<uint8_t>(key), textAttr);
                ++p;
                // The first typed character replaces the offered text.
                if (offered) field.clear(p, width, textAttr);
                offered = false;
            } else if (gSettings.beeps) {
                tone(800, 150);
            }
            field.cursorTo(p);
            continue;
        }

        switch (key) {
            case KEY_BACKSPACE:
                if (p > 0) {
                    --p;
                    for (int i = p; i < width; ++i) field.setChar(i, field.charAt(i + 1));
                }
                break;
            case KEY_DEL:
                for (int i = p; i < width; ++i) field.setChar(i, field.charAt(i + 1));
                break;
            case KEY_LEFT: if (p > 0) --p; break;
            case KEY_RIGHT: if (p < width) ++p; break;
            case KEY_HOME: p = 0; break;
            case KEY_END: p = field.endOfText(); break;
            case KEY_INS:
                toggleInsertMode();
                ++insToggles;
                break;
            default: break;  // other extended keys
        }
        // Any other key makes an offered text ordinary text to edit.
        if (offered) {
            field.recolour(textAttr);
            offered = false;
        }
        field.cursorTo(p);
    }
    if (insToggles % 2) toggleInsertMode();
    return result;
}
