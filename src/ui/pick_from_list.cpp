// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling list picker: eight rows of a caller's fixed-size text entries
// and a selection bar across the interior. top is the entry on row 0.
#include "platform/key_codes.h"
#include "platform/video_memory.h"
#include "ui/colour_slots.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

// The Page Up, Page Down and End cases spell this height out as 8, 16 and 7, so a change here has
// to reach them too.
constexpr int PICKER_ROWS = 8;

// x and y are the frame's corner, width counts interior cells. The last four are slot numbers, not
// attributes; colour() looks them up at drawing time.
struct PickerLook {
    int x, y, width;
    int frame, title, items, bar;
};

// Both looks put the right frame in column 75: 10 + 64 + 1 here, 40 + 34 + 1 for NARROW.
constexpr PickerLook WIDE = {10, 4, 64, slot::WIDE_PICKER_FRAME, slot::WIDE_PICKER_TITLE,
                             slot::WIDE_PICKER_ITEMS, slot::WIDE_PICKER_BAR};
constexpr PickerLook NARROW = {40, 4, 34, slot::NARROW_PICKER_FRAME, slot::NARROW_PICKER_TITLE,
                               slot::NARROW_PICKER_ITEMS, slot::NARROW_PICKER_BAR};

struct Picker {
    const PickerLook& look;
    const char* entries;
    int count, stride;

    int screenRow(int row) const { return look.y + 1 + row; }

    // The entry left-aligned on a row of blanks (so padded to 32 characters and
    // more); shown up to its NUL, never past its own bytes or the interior.
    void drawRow(int row, int index) const {
        uint8_t attr = colour(look.items);
        int left = look.x + 1;
        for (int i = 0; i < look.width; ++i) putCell(left + i, screenRow(row), ' ', attr);
        // Rows past the end of a short list stop here already blanked, so redraw can ask for eight
        // rows whatever count is.
        if (index < 0 || index >= count) return;
        const char* entry = entries + static_cast<long>(index) * stride;
        // The first interior cell stays blank, so WIDE shows at most 63 characters and NARROW 33.
        // An entry that fills its whole stride needs no NUL.
        int limit = stride < look.width - 1 ? stride : look.width - 1;
        int shown = 0;
        while (shown < limit && entry[shown]) {
            putCell(left + 1 + shown, screenRow(row), static_cast<uint8_t>(entry[shown]), attr);
            ++shown;
        }
    }

    void redraw(int top) const {
        for (int r = 0; r < PICKER_ROWS; ++r) drawRow(r, top + r);
    }

    // Changes attributes only: the entry's characters stay, and taking the bar off needs no
    // redraw.
    void paintBar(int row, bool on) const {
        uint8_t attr = colour(on ? look.bar : look.items);
        int left = look.x + 1;
        markDrawn();
        for (int i = 0; i < look.width; ++i) {
            int column = left + i;
            if (column >= 0 && column < SCREEN_COLUMNS) gVideo.cells[screenRow(row)][column].attr = attr;
        }
    }

    // Moves the interior rows' cells by one row: up (+1) or down (-1).
    void scroll(int direction) const {
        int left = look.x + 1;
        if (direction > 0) {
            // Each row is read before it is overwritten, hence top to bottom here and bottom to
            // top below. The row at the far end keeps its old text until the caller draws the new
            // entry there.
            for (int r = 0; r < PICKER_ROWS - 1; ++r) copyRow(r + 1, r, left);
        } else {
            for (int r = PICKER_ROWS - 1; r > 0; --r) copyRow(r - 1, r, left);
        }
    }

    void copyRow(int from, int to, int left) const {
        markDrawn();
        for (int i = 0; i < look.width; ++i) {
            int column = left + i;
            if (column >= 0 && column < SCREEN_COLUMNS)
                gVideo.cells[screenRow(to)][column] = gVideo.cells[screenRow(from)][column];
        }
    }
};

}  // namespace

int pickFromList(const char* entries, int count, int stride, const char* title, bool wide) {
    // Leaves before pushAttrs and openWindow, so there is nothing to undo.
    if (!entries || count <= 0) return PICK_CANCELLED;  // nothing to choose from
    pushAttrs();
    const PickerLook& look = wide ? WIDE : NARROW;
    Picker picker{look, entries, count, stride};
    setWindowColours(colour(look.items), colour(look.frame), colour(look.title));
    openWindow(look.x, look.y, look.width, PICKER_ROWS, title, WINDOW_STYLE_NEW);
    setTextAttr(colour(look.items));

    int top = 0;
    int row = 0;
    picker.redraw(top);
    int answer = -1;
    // Runs while answer is negative, so PICK_CANCELLED has to be zero or more for Esc to end it.
    while (answer < 0) {
        picker.paintBar(row, true);
        int key = readKey();
        // The bar comes off before the key acts, because scroll copies attributes along with
        // characters and would carry it to another row.
        picker.paintBar(row, false);
        switch (key) {
            case KEY_UP:
                if (top + row > 0) {
                    if (row > 0) {
                        --row;
                    } else {
                        --top;
                        picker.scroll(-1);
                        picker.drawRow(0, top);
                    }
                }
                break;
            case KEY_DOWN:
                if (top + row + 1 < count) {
                    if (row < PICKER_ROWS - 1) {
                        ++row;
                    } else {
                        ++top;
                        picker.scroll(+1);
                        picker.drawRow(PICKER_ROWS - 1, top + PICKER_ROWS - 1);
                    }
                }
                break;
            case KEY_PGDN:
                if (top + 16 < count) {
                    top += 8;
                } else {
                    // Near the end the window stops at the last eight entries and row takes up the
                    // rest of the step. With count 20, top 5, row 1 (entry 6): row becomes 2 and
                    // top 12, entry 14.
                    row += top + 16 - count;
                    top = count - 8;
                    if (top < 0) top = 0;
                    // A step past the end lands on the last entry. With count 20, top 10, row 3,
                    // row first becomes 9 at top 12, then 7: entry 19.
                    if (top + row >= count) row = count > 8 ? 7 : count - 1;
                }
                picker.redraw(top);
                break;
            case KEY_PGUP:
                if (top >= 8) {
                    top -= 8;
                } else {
                    // Still eight entries back, through row once top reaches 0: top 3, row 6
                    // (entry 9) gives row 1, entry 1.
                    row -= 8 - top;
                    if (row < 0) row = 0;
                    top = 0;
                }
                picker.redraw(top);
                break;
            case KEY_HOME:
            case KEY_CTRL_PGUP:
                top = row = 0;
                picker.redraw(top);
                break;
            case KEY_END:
            case KEY_CTRL_PGDN:
                if (count > 8) {
                    top = count - 8;
                    row = 7;
                } else {
                    top = 0;
                    row = count - 1;
                }
                picker.redraw(top);
                break;
            case KEY_ENTER: answer = top + row; break;
            case KEY_ESC: answer = PICK_CANCELLED; break;
            default: break;
        }
    }
    closeWindow();
    popAttrs();
    return answer;
}
