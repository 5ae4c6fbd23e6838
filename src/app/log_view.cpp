// SPDX-License-Identifier: GPL-3.0-or-later
// The sorted log views: formatting the lines, sorting them, and browsing them
// in a full-screen window that saves the screen under it.
#include "app/log_view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "model/display_format.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/memory.h"
#include "platform/video_memory.h"
#include "rules/scoring.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace {

// Turns contacts into fixed-column text lines, sorts them as text and scrolls through them in a
// window. showLogView checks the contact count and the memory, allocates the lines at once, has
// buildViewLines fill and sort them, and passes them to browse. Sorting reads the key from the
// formatted line and not from the record, so the columns in VIEW_MODE_TABLE must agree with the
// format string in formatViewLine. A one-row scroll shifts the cells already in gVideo and draws
// one new line; larger moves redraw the window.
inline constexpr int SLOT_VIEW_FRAME = 86;
inline constexpr int SLOT_VIEW_TITLE = 87;
inline constexpr int SLOT_VIEW_TEXT = 88;

inline constexpr uint8_t RULE = 0xB3;  // the single vertical line of the rows
inline constexpr int BLANK_KEY_LENGTH = 6;

// Mode, title and key column; the call column is moved on by the prefix.
struct ViewModeRow {
    const char* title;
    int keyColumn;
};
// Indexed directly by ViewMode, so the rows must stay in the order of that enum.
const ViewModeRow VIEW_MODE_TABLE[VIEW_MODES] = {
    {"Loki normaalissa järjestyksessä"_cp, -1},
    {"Loki järjestettynä kutsun mukaan"_cp, 6},
    {"Loki järjestettynä vastaanotetun numeron mukaan"_cp, 37},
    {"Loki järjestettynä vastaanotetun ryhmän mukaan"_cp, 41},
    {"Loki järjestettynä ajan mukaan"_cp, 1},
    {"Loki järjestettynä kertoimen mukaan"_cp, 55},
};

size_t lineLength(const ViewLine& line) { return strnlen(line.data(), VIEW_LINE_BYTES); }

// Six characters from column k are blanks (a line that ends before them is
// not blank: it has no key there at all).
bool keyIsBlank(const ViewLine& line, int k) {
    if (k + BLANK_KEY_LENGTH > static_cast<int>(lineLength(line))) return false;
    for (int i = 0; i < BLANK_KEY_LENGTH; ++i)
        if (line[k + i] != ' ') return false;
    return true;
}

// Length of the key text from column k up to the next rule or the line end.
int keyLength(const ViewLine& line, int k) {
    int end = static_cast<int>(lineLength(line));
    // RULE is above 127 and plain char may be signed, so the loop compares the byte as uint8_t;
    // otherwise it could run past the rule. Padding blanks count as key text: a call keyed from
    // column 6 has length 10.
    int i = k;
    while (i < end && static_cast<uint8_t>(line[i]) != RULE) ++i;
    // A column at or beyond the line end gives 0, an empty key.
    return i > k ? i - k : 0;
}

// Byte-wise comparison of two texts of given lengths (a shorter prefix first).
int compareBytes(const char* a, int aLength, const char* b, int bLength) {
    int common = std::min(aLength, bLength);
    int c = std::memcmp(a, b, static_cast<size_t>(common));
    if (c != 0) return c;
    // With equal common parts the shorter text goes first: "OH2" against "OH2A" gives 3 - 4 = -1.
    return aLength - bLength;
}

// Lines begin with a rule and HHMM, so ties fall in order of clock time. The line holds no date:
// 0010 goes before 2350 whatever the day.
int compareWholeLines(const ViewLine& a, const ViewLine& b) {
    return std::strncmp(a.data(), b.data(), VIEW_LINE_BYTES);
}

bool validMode(int mode) { return mode >= 0 && mode < VIEW_MODES; }

// Line i on window row r, the rest of the row cleared as the window clears it.
void drawViewLine(int r, const ViewLine& line) {
    uint8_t attr = colour(SLOT_VIEW_TEXT);
    int length = static_cast<int>(lineLength(line));
    // The offset of 1 in both directions skips the window frame.
    for (int c = 0; c < VIEW_WIDTH; ++c)
        putCell(1 + c, 1 + r, c < length ? static_cast<uint8_t>(line[c]) : 0, attr);
}

void redrawView(const std::vector<ViewLine>& lines, int n, int t) {
    clearRegion();
    for (int r = 0; r < VIEW_ROWS && t + r < n; ++r) drawViewLine(r, lines[t + r]);
}

// The interior rows move one row: up (the top row is lost) or down.
void moveShownLines(bool up) {
    if (up) {
        // Copying in place must run from the top here, so that each row is read before it is
        // overwritten. The bottom row keeps its old text until the caller draws over it.
        for (int y = 1; y < VIEW_ROWS; ++y)
            for (int x = 1; x <= VIEW_WIDTH; ++x) putCell(x, y, gVideo.cells[y + 1][x].ch, gVideo.cells[y + 1][x].attr);
    } else {
        // Downwards the copy starts at the bottom for the same reason; from the top, row 1 would
        // be repeated over the whole window.
        for (int y = VIEW_ROWS; y > 1; --y)
            for (int x = 1; x <= VIEW_WIDTH; ++x) putCell(x, y, gVideo.cells[y - 1][x].ch, gVideo.cells[y - 1][x].attr);
    }
}

void browse(const std::vector<ViewLine>& lines, int n) {
    int t = 0;
    // The highest top line: 27 for 50 lines, and 0 when everything fits, which turns every
    // scrolling key into a no-op.
    const int last = std::max(n - VIEW_ROWS, 0);
    redrawView(lines, n, t);
    for (;;) {
        switch (waitKey()) {
            case KEY_DOWN:
                // At the limit the key is ignored but still breaks out of the switch, because the
                // default case closes the view.
                if (t < last) {
                    moveShownLines(true);
                    ++t;
                    // t has already advanced and is at most last, so this index is at most n - 1.
                    drawViewLine(VIEW_ROWS - 1, lines[t + VIEW_ROWS - 1]);
                }
                break;
            case KEY_UP:
                if (t > 0) {
                    moveShownLines(false);
                    --t;
                    drawViewLine(0, lines[t]);
                }
                break;
            case KEY_PGDN:
                if (t < last) {
                    // Clamped so that the last page stays full: from t = 20 with 50 lines it goes
                    // to 27, not 43.
                    t = std::min(t + VIEW_ROWS, last);
                    redrawView(lines, n, t);
                }
                break;
            case KEY_PGUP:
                if (t > 0) {
                    t = std::max(t - VIEW_ROWS, 0);
                    redrawView(lines, n, t);
                }
                break;
            case KEY_HOME:
            case KEY_CTRL_PGUP:
                if (t > 0) {
                    t = 0;
                    redrawView(lines, n, t);
                }
                break;
            case KEY_END:
            case KEY_CTRL_PGDN:
                if (t < last) {
                    t = last;
                    redrawView(lines, n, t);
                }
                break;
            default: return;
        }
    }
}

int showAndStay(int mode) {
    showLogView(mode);
    return MENU_STAY;
}

}  // namespace

const char* viewTitle(int mode) { return validMode(mode) ? VIEW_MODE_TABLE[mode].title : VIEW_MODE_TABLE[0].title; }

int viewKeyColumn(int mode) {
    if (!validMode(mode)) return -1;
    int k = VIEW_MODE_TABLE[mode].keyColumn;
    // With the default prefix "OH" the key starts at column 8, so "OH2AB" sorts as "2AB". The same
    // number of characters is skipped in every call, whatever it begins with.
    if (mode == VIEW_BY_CALL) k += static_cast<int>(strnlen(gSettings.defaultPrefix, sizeof gSettings.defaultPrefix));
    return k;
}

void formatViewLine(const QsoRecord& record, ViewLine& out) {
    // A NUL mark would end the line in the middle.
    uint8_t mark = record.mark ? upcase(static_cast<uint8_t>(record.mark)) : ' ';
    // The record's text fields may fill their arrays without a NUL; the extra zeroed byte ends the
    // copies for %s.
    char call[sizeof record.call + 1] = {};
    char groupSent[sizeof record.groupSent + 1] = {};
    char groupRcvd[sizeof record.groupRcvd + 1] = {};
    std::memcpy(call, record.call, sizeof record.call);
    std::memcpy(groupSent, record.groupSent, sizeof record.groupSent);
    std::memcpy(groupRcvd, record.groupRcvd, sizeof record.groupRcvd);
    // formatRst and formatNumber are each called twice before the texts are used, so the first
    // result must survive the second call.
    const char* rstSent = formatRst(record.rstSent);
    const char* numberSent = formatNumber(record.numberSent);
    const char* rstRcvd = formatRst(record.rstRcvd);
    const char* numberRcvd = formatNumber(record.numberRcvd);
    const char* multiplier = multiplierText(record);
    const char* points = pointsText(record);
    // Time is in minutes: 605 prints as 1005. The _cp conversion makes each rule a single byte,
    // which the fixed key columns depend on. Text beyond 79 characters is cut off.
    int written = std::snprintf(out.data(), out.size(), "│%02d%02d│%-10s││%s│%s│%-5s││%s│%s│%-5s│%c││%3d││%s│%s│"_cp,
                                record.time / 60, record.time % 60, call, rstSent, numberSent, groupSent, rstRcvd,
                                numberRcvd, groupRcvd, mark, record.band, multiplier, points);
    if (written < 0) out[0] = '\0';
}

bool viewLineBefore(const ViewLine& a, const ViewLine& b, int keyColumn) {
    bool aBlank = keyIsBlank(a, keyColumn);
    bool bBlank = keyIsBlank(b, keyColumn);
    // Two blank keys go by the whole line, so that the order stays consistent.
    if (aBlank != bBlank) return bBlank;
    if (!aBlank) {
        int aLength = keyLength(a, keyColumn);
        int bLength = keyLength(b, keyColumn);
        // The clamp keeps the pointer within the array or at its end, where the key length is 0.
        const char* aKey = a.data() + std::min<int>(keyColumn, VIEW_LINE_BYTES);
        const char* bKey = b.data() + std::min<int>(keyColumn, VIEW_LINE_BYTES);
        int c = compareBytes(aKey, aLength, bKey, bLength);
        if (c != 0) return c < 0;
    }
    // Identical lines give false both ways, as std::sort requires of its comparison.
    return compareWholeLines(a, b) < 0;
}

int buildViewLines(int mode, std::vector<ViewLine>& lines) {
    int n = std::min<int>(contactCount(), static_cast<int>(lines.size()));
    for (int i = 0; i < n; ++i) formatViewLine(recordAt(i), lines[i]);
    // Only the first n lines are sorted; the unused ones behind them are empty and would otherwise
    // mix with the contacts.
    int k = viewKeyColumn(mode);
    if (mode != VIEW_LOG_ORDER && k >= 0)
        std::sort(lines.begin(), lines.begin() + n,
                  [k](const ViewLine& a, const ViewLine& b) { return viewLineBefore(a, b, k); });
    return n;
}

bool viewBufferFits() {
    long long freeBytes = freeMemoryBytes();
    // A negative figure is taken as no limit, leaving the allocation itself to decide.
    if (freeBytes < 0) return true;
    long long left = freeBytes - MULTIPLIER_LIST_BYTES - DATABASE_BYTES -
                     static_cast<long long>(gLog.capacity) * QSO_RECORD_SIZE;
    // The windows keep the reserve that /D leaves; the buffer takes only the rest.
    return left - VIEWS_DISABLED_RESERVE_BYTES >= VIEW_BUFFER_BYTES;
}

void showLogView(int mode) {
    if (!validMode(mode)) mode = VIEW_LOG_ORDER;
    // The buffer has a fixed 360 lines, and buildViewLines would silently leave out contacts
    // beyond them.
    if (contactCount() > VIEW_MAX_LINES) {
        errorBox("QSOja on yli 360!");
        return;
    }
    std::vector<ViewLine> lines;
    bool allocated = viewBufferFits();
    if (allocated) {
        try {
            lines.resize(VIEW_MAX_LINES);
        } catch (const std::bad_alloc&) {
            allocated = false;
        }
    }
    if (!allocated) {
        errorBox("Muistia ei ole tarpeeksi!");
        return;
    }

    // The refusals above return before this point, so they have no attributes or window to undo.
    pushAttrs();
    setWindowColours(colour(SLOT_VIEW_TEXT), colour(SLOT_VIEW_FRAME), colour(SLOT_VIEW_TITLE));
    openWindow(0, 0, VIEW_WIDTH, VIEW_ROWS, viewTitle(mode), WINDOW_STYLE_NEW);
    setTextAttr(colour(SLOT_VIEW_TEXT));
    int n = buildViewLines(mode, lines);
    browse(lines, n);
    closeWindow();
    popAttrs();
}

int viewLogOrder() { return showAndStay(VIEW_LOG_ORDER); }
int viewByCall() { return showAndStay(VIEW_BY_CALL); }
int viewByNumber() { return showAndStay(VIEW_BY_NUMBER); }
int viewByGroup() { return showAndStay(VIEW_BY_GROUP); }
int viewByTime() { return showAndStay(VIEW_BY_TIME); }
int viewByMultiplier() { return showAndStay(VIEW_BY_MULTIPLIER); }
