// SPDX-License-Identifier: GPL-3.0-or-later
// Log rows on the main screen. Written straight into video memory; each row
// is 55 cells of the row format
//   "│%02d%02d│%-10s││%s│%s│%-5s││%s│%s│%-5s│%c││%3d│%s"
// built field by field at fixed columns, so that a damaged value can never
// shift the separators the entry editor relies on.
#include "app/log_window.h"

#include <cstdio>
#include <cstring>

#include "model/display_format.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

namespace {
// Columns of the separators of a log row.
constexpr int SEPARATOR_COLUMNS[] = {0, 5, 16, 17, 21, 25, 31, 32, 36, 40, 46, 48, 49, 53};

// Writes text into out[column..column+width-1], padded with blanks.
void putText(uint8_t* out, int column, int width, const char* text) {
    int i = 0;
    for (; i < width && text[i]; ++i) out[column + i] = static_cast<uint8_t>(text[i]);
    for (; i < width; ++i) out[column + i] = ' ';
}

void emptyRowText(uint8_t out[LOG_ROW_WIDTH]) {
    std::memset(out, ' ', LOG_ROW_WIDTH);
    for (int c : SEPARATOR_COLUMNS) out[c] = LOG_SEPARATOR;
}

void writeRow(int r, const uint8_t text[LOG_ROW_WIDTH]) {
    if (r < 0 || r >= LOG_WINDOW_ROWS) return;
    uint8_t attr = colour(COLOUR_LOG_ROW);
    VideoCell* row = gVideo.cells[FIRST_LOG_ROW + r];
    for (int c = 0; c < LOG_ROW_WIDTH; ++c) row[c] = VideoCell{text[c], attr};
    markDrawn();
}
}  // namespace

void formatLogRow(const QsoRecord& record, uint8_t out[LOG_ROW_WIDTH]) {
    char text[16];
    emptyRowText(out);
    std::snprintf(text, sizeof text, "%02d%02d", (record.time / 60) % 100, record.time % 60);
    putText(out, 1, 4, text);
    putText(out, 6, 10, record.call);
    putText(out, 18, 3, formatRst(record.rstSent));
    putText(out, 22, 3, formatNumber(record.numberSent));
    putText(out, 26, 5, record.groupSent);
    putText(out, 33, 3, formatRst(record.rstRcvd));
    putText(out, 37, 3, formatNumber(record.numberRcvd));
    putText(out, 41, 5, record.groupRcvd);
    out[47] = record.mark ? upcase(static_cast<uint8_t>(record.mark)) : ' ';
    std::snprintf(text, sizeof text, "%3d", record.band);
    putText(out, 50, 3, text);
    out[54] = static_cast<uint8_t>(formatIndicator(record)[0]);
}

void showRow(int r, const QsoRecord& record) {
    uint8_t text[LOG_ROW_WIDTH];
    formatLogRow(record, text);
    writeRow(r, text);
    gotoXY(0, FIRST_LOG_ROW + r);
}

void showEmptyRow(int r) {
    uint8_t text[LOG_ROW_WIDTH];
    emptyRowText(text);
    writeRow(r, text);
}

void scrollRowsUp(int f) {
    markDrawn();
    for (int y = FIRST_LOG_ROW + (f < 0 ? 0 : f); y < FIRST_LOG_ROW + LOG_WINDOW_ROWS - 1; ++y)
        std::memcpy(gVideo.cells[y], gVideo.cells[y + 1], LOG_ROW_WIDTH * sizeof(VideoCell));
}

void scrollRowsDown(int f) {
    markDrawn();
    for (int y = FIRST_LOG_ROW + LOG_WINDOW_ROWS - 2; y >= FIRST_LOG_ROW + (f < 0 ? 0 : f); --y)
        std::memcpy(gVideo.cells[y + 1], gVideo.cells[y], LOG_ROW_WIDTH * sizeof(VideoCell));
}
