// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal renderer: bytes of a full redraw and of one typed character, and
// the time a render takes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/key_decoder.h"
#include "platform/terminal_output.h"
#include "platform/video_memory.h"

namespace {
// Writes bytes unchanged as character codes and clips at the right edge without wrapping. The row
// is not checked, so y must lie on the screen and x must not be negative.
void text(int x, int y, const char* s, uint8_t attr) {
    for (; *s && x < SCREEN_COLUMNS; ++s, ++x) gVideo.cells[y][x] = {static_cast<uint8_t>(*s), attr};
}

// Both corners are inclusive. The interior is overwritten too, so a box has to be drawn before the
// text inside it.
void box(int x1, int y1, int x2, int y2, uint8_t frame, uint8_t inside) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            // Later tests override earlier ones, and a corner passes both edge tests, so corners
            // come last: the top left cell becomes 205, then 186, then 201. A code still 0 at the
            // end marks the interior and selects the inside attribute.
            uint8_t ch = 0;
            if (y == y1 || y == y2) ch = 205;
            if (x == x1 || x == x2) ch = 186;
            if (y == y1 && x == x1) ch = 201;
            if (y == y1 && x == x2) ch = 187;
            if (y == y2 && x == x1) ch = 200;
            if (y == y2 && x == x2) ch = 188;
            gVideo.cells[y][x] = {ch, ch ? frame : inside};
        }
}

// A main screen as the colour scheme draws it: log window, status, summary,
// rate box, district map, bottom lines.
void drawMainScreen() {
    resetVideo();
    for (auto& row : gVideo.cells)
        for (auto& c : row) c = {0, 0x00};
    box(0, 0, 79, 9, 0x0E, 0x0F);
    // A hex escape swallows every hex digit that follows it, so in these strings each one is
    // followed by a space, another escape or a letter beyond F.
    text(2, 1, "Nr  Aika Kutsu      RST Nr  Ryhm\x84  RST Nr  Ryhm\x84 P  Kerr.", 0x0F);
    for (int r = 0; r < 6; ++r) {
        char line[80];
        std::snprintf(line, sizeof line, "%3d 12%02d OH%dABC      599 %03d TURKU 599 %03d HELSI 1  M", r + 1,
                      r * 7, r, r + 1, r * 3);
        // The last row, r = 5, lands on screen row 7 with its own attribute. The cursor is put on
        // that row below, and BM_TypedCharacterBytes types there.
        text(2, 2 + r, line, r == 5 ? 0x7F : 0x0F);
    }
    box(0, 10, 39, 17, 0x0E, 0x0B);
    text(2, 11, "Bandi   QSO  Pist  Kerr", 0x0F);
    text(2, 12, "3.5     123   246    45", 0x0B);
    text(2, 13, "7       210   420    60", 0x0B);
    text(2, 14, "Yht.    333   666   105", 0x4B);
    box(40, 10, 79, 17, 0x0E, 0x07);
    text(42, 11, "Insert   IC   CW 24", 0x07);
    text(42, 12, "14.03.26  23:58:30", 0x0F);
    box(0, 18, 39, 21, 0x0E, 0x09);
    text(2, 19, "\xdb\xdb\xdb\xdb \xb0\xb0\xb1\xb2 OH1 OH2 OH3 OH4 OH5", 0x09);
    box(40, 18, 79, 21, 0x0E, 0x0B);
    text(42, 19, "QSO/h  \xdc\xdc\xdb\xdb\xdf 42", 0x0B);
    text(0, 22, "Tiedosto: KEV\x8eT93.KVL", 0x03);
    text(0, 23, "Kilpailu: Kev\x84\x84n aktiviteetti", 0x03);
    text(0, 24, "K\x84ytt\x84j\x84: OH2XYZ  Alt-H = apu", 0x03);
    gVideo.cursorX = 10;
    gVideo.cursorY = 7;
    gVideo.cursorStartLine = 6;
    gVideo.cursorEndLine = 7;
}

void BM_FullRedrawBytes(benchmark::State& state) {
    drawMainScreen();
    size_t bytes = 0;
    for (auto _ : state) {
        // A newly reset frame holds nothing to compare with, so each pass sends the whole screen.
        TerminalFrame frame;
        resetTerminalFrame(frame);
        std::string out;
        renderVideo(gVideo, frame, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    // The limit is 12288 bytes; exactly that many still passes.
    if (bytes > 12 * 1024) state.SkipWithError("full redraw over 12 KB");
}
BENCHMARK(BM_FullRedrawBytes);

void BM_TypedCharacterBytes(benchmark::State& state) {
    drawMainScreen();
    TerminalFrame frame;
    resetTerminalFrame(frame);
    std::string out;
    // This first render brings the frame up to date, so the loop measures only what each change
    // adds.
    renderVideo(gVideo, frame, out);
    size_t bytes = 0;
    int column = 10;
    for (auto _ : state) {
        // One character typed into the call field: the cell and the cursor.
        gVideo.cells[7][column] = {static_cast<uint8_t>('A' + column % 26), 0x7F};
        // Columns run from 10 to 20 and then start over, writing K to U. The letter depends only
        // on the column, so after eleven passes the cells already hold it and just the cursor
        // moves.
        column = column < 20 ? column + 1 : 10;
        gVideo.cursorX = column;
        out.clear();
        renderVideo(gVideo, frame, out);
        // Keeps the largest update, so the cheaper later passes cannot hide the cost of a changed
        // cell.
        bytes = bytes > out.size() ? bytes : out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["max_bytes"] = static_cast<double>(bytes);
    if (bytes > 40) state.SkipWithError("one typed character over 40 bytes");
}
BENCHMARK(BM_TypedCharacterBytes);

void BM_RenderUnchanged(benchmark::State& state) {
    drawMainScreen();
    TerminalFrame frame;
    resetTerminalFrame(frame);
    std::string out;
    renderVideo(gVideo, frame, out);
    // Nothing in gVideo changes here, so this times the search for differences alone.
    for (auto _ : state) {
        out.clear();
        renderVideo(gVideo, frame, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RenderUnchanged);

void BM_RenderFull(benchmark::State& state) {
    drawMainScreen();
    std::string out;
    // More than the 12 KB that BM_FullRedrawBytes allows, so growing the string stays out of the
    // timing, unlike there.
    out.reserve(16384);
    for (auto _ : state) {
        TerminalFrame frame;
        resetTerminalFrame(frame);
        out.clear();
        renderVideo(gVideo, frame, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RenderFull);

void BM_DecodeKeys(benchmark::State& state) {
    // Mixes plain letters, escape sequences with and without modifiers, a two-byte UTF-8 letter,
    // Escape followed by a letter, and a carriage return: 28 bytes in all.
    const std::string input = "OH2ABC\x1b[15~\x1b[1;3P\xc3\xa4\x1bx\x1b[5;5~\r";
    std::vector<int> keys;
    for (auto _ : state) {
        // A fresh decoder per pass keeps pending bytes from carrying over. The key list is only
        // cleared, so its storage can be reused.
        KeyDecoder d;
        resetKeyDecoder(d);
        keys.clear();
        decodeKeyBytes(d, reinterpret_cast<const uint8_t*>(input.data()), input.size(), 0, keys);
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_DecodeKeys);
}  // namespace
