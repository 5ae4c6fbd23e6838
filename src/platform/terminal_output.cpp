// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal renderer (see terminal_output.h). Everything here appends to a
// byte buffer; nothing touches a file descriptor.
#include "platform/terminal_output.h"

#include <cstring>

#include "platform/cp437.h"

namespace {
// ANSI colour index of each DOS colour (DOS: blue = 1, ANSI: red = 1).
constexpr int ANSI_OF_DOS[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// UTF-8 of every code page 437 byte as the screen shows it (0 = blank).
struct GlyphTable {
    char bytes[256][4];
    uint8_t length[256];
};

// The table is built on the first call and kept, so drawing a cell costs only a copy. The strings
// have no terminator; length says how many of the four bytes count, and four is the most that one
// UTF-8 character takes.
const GlyphTable& glyphs() {
    static const GlyphTable table = [] {
        GlyphTable t{};
        for (int c = 0; c < 256; ++c) {
            std::string g = cp437GlyphUtf8(static_cast<uint8_t>(c));
            t.length[c] = static_cast<uint8_t>(g.size());
            std::memcpy(t.bytes[c], g.data(), g.size());
        }
        return t;
    }();
    return table;
}

// The digits come out lowest first, so they are collected and then appended backwards. The loop
// runs at least once, so 0 gives "0". n must not be negative.
void appendNumber(std::string& out, int n) {
    char buffer[12];
    int len = 0;
    do {
        buffer[len++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (len > 0) out += buffer[--len];
}

// The SGR state of an attribute as a set of independent parts, so a change
// sends only the parts that differ.
struct Style {
    int fg;  // SGR foreground code (30-37, 90-97), 0 in monochrome
    int bg;  // SGR background code (40-47), 0 in monochrome
    bool bold, underline, reverse, blink;
};

// In colour, 0x1E gives foreground 93 (90 + ANSI 3 for DOS 6) and background 44 (DOS 1 is ANSI 4).
// Bold stays false there, because the bright codes carry the intensity bit. Blink is taken from
// bit 7 in both modes.
Style styleOf(int attr, bool monochrome) {
    Style s{};
    s.blink = (attr & 0x80) != 0;
    if (!monochrome) {
        int fg = attr & 0x0F;
        s.fg = ((fg & 8) ? 90 : 30) + ANSI_OF_DOS[fg & 7];
        s.bg = 40 + ANSI_OF_DOS[(attr >> 4) & 7];
        return s;
    }
    // Monochrome adapter rules: black on white is reverse video, blue on
    // black is underlined, the intensity bit is bold.
    s.bold = (attr & 0x08) != 0;
    // The mask leaves out intensity and blink, so 0x78 and 0xF0 are reverse as well, and 0x09 is
    // underlined and bold.
    s.reverse = (attr & 0x77) == 0x70;
    s.underline = (attr & 0x77) == 0x01;
    return s;
}

void addParameter(std::string& out, bool& first, int code) {
    if (!first) out += ';';
    first = false;
    appendNumber(out, code);
}

void setAttribute(std::string& out, TerminalFrame& frame, int attr) {
    if (frame.attr == attr) return;
    Style to = styleOf(attr, frame.monochrome);
    bool first = true;
    out += "\x1b[";
    // With the state unknown, code 0 switches everything off first, so only the parts that are on
    // need a code.
    if (frame.attr < 0) {
        addParameter(out, first, 0);
        if (to.fg) addParameter(out, first, to.fg);
        if (to.bg) addParameter(out, first, to.bg);
        if (to.bold) addParameter(out, first, 1);
        if (to.underline) addParameter(out, first, 4);
        if (to.blink) addParameter(out, first, 5);
        if (to.reverse) addParameter(out, first, 7);
    } else {
        Style from = styleOf(frame.attr, frame.monochrome);
        if (to.fg != from.fg) addParameter(out, first, to.fg);
        if (to.bg != from.bg) addParameter(out, first, to.bg);
        if (to.bold != from.bold) addParameter(out, first, to.bold ? 1 : 22);
        if (to.underline != from.underline) addParameter(out, first, to.underline ? 4 : 24);
        if (to.blink != from.blink) addParameter(out, first, to.blink ? 5 : 25);
        if (to.reverse != from.reverse) addParameter(out, first, to.reverse ? 7 : 27);
        // An SGR without parameters means a full reset, so the two bytes already appended are
        // taken back. In monochrome 0x07 and 0x02 are both plain, for example. The new attribute
        // is still noted, so the next cell with it returns at once.
        if (first) {  // same look (monochrome folds attributes together)
            out.resize(out.size() - 2);
            frame.attr = attr;
            return;
        }
    }
    out += 'm';
    frame.attr = attr;
}

void appendGlyph(std::string& out, uint8_t ch) {
    const GlyphTable& g = glyphs();
    out.append(g.bytes[ch], g.length[ch]);
}

// True when writing the cell again costs one byte; 0 counts because it is drawn as a blank.
bool isSingleByteGlyph(uint8_t ch) { return ch == 0 || (ch >= 32 && ch < 127); }

// Moves the terminal's cursor to (x, y) by the shortest of: nothing, writing
// the few unchanged cells in between again, CR LF, CR, cursor forward, CUP.
void moveTo(std::string& out, TerminalFrame& frame, const VideoState& video, int x, int y) {
    int cx = frame.cursorX, cy = frame.cursorY;
    if (cx == x && cy == y) return;
    // Three one-byte glyphs are still shorter than the four bytes of ESC [ 3 C. The test for cx >=
    // 0 keeps an unknown cursor from being used as an index.
    if (cy == y && cx >= 0 && cx < x && x - cx <= 3) {
        bool cheap = true;
        for (int i = cx; i < x && cheap; ++i) {
            const VideoCell& c = video.cells[y][i];
            // A cell may be written again only if it already stands on the screen like this and
            // the SGR state in force matches it. Otherwise the move would change what is shown
            // without the frame knowing.
            cheap = c.attr == frame.attr && isSingleByteGlyph(c.ch) &&
                    c.ch == frame.cells[y][i].ch && c.attr == frame.cells[y][i].attr;
        }
        if (cheap) {
            for (int i = cx; i < x; ++i) appendGlyph(out, video.cells[y][i].ch);
            frame.cursorX = x;
            return;
        }
    }
    // This is the usual step to a new row: after column 79 the frame has cursorX = 80, and CR LF
    // works from that pending wrap as from any other column.
    if (x == 0 && cy >= 0 && cy == y - 1) {
        out += "\r\n";
    } else if (x == 0 && cy == y) {
        out += '\r';
    } else if (cy == y && cx >= 0 && cx < x && cx < SCREEN_COLUMNS) {
        out += "\x1b[";
        if (x - cx > 1) appendNumber(out, x - cx);
        out += 'C';
    } else {
        // CUP counts from 1 and a parameter left out means 1. So (0, 0) sends ESC [ H, column 0 of
        // row 9 sends ESC [ 10 H, and column 5 of row 0 sends ESC [ 1 ; 6 H.
        out += "\x1b[";
        if (y > 0 || x > 0) appendNumber(out, y + 1);
        if (x > 0) {
            out += ';';
            appendNumber(out, x + 1);
        }
        out += 'H';
    }
    frame.cursorX = x;
    frame.cursorY = y;
}

int clampInt(int v, int low, int high) { return v < low ? low : v > high ? high : v; }
}  // namespace

void resetTerminalFrame(TerminalFrame& frame, bool linuxConsole) {
    // This zeroes the repaint count too, so renderVideo sets it again after the reset.
    std::memset(&frame, 0, sizeof frame);
    frame.valid = false;
    frame.linuxConsole = linuxConsole;
    // -1 matches no real position, attribute or cursor state, so the next comparison of each finds
    // a difference and sends it.
    frame.cursorX = frame.cursorY = -1;
    frame.attr = -1;
    frame.cursorVisible = -1;
    frame.cursorBlock = -1;
}

bool cursorShapeIsHidden(int startLine, int endLine) {
    return (startLine & 0x20) != 0 || startLine < 0 || startLine > endLine;
}

bool cursorShapeIsBlock(int startLine, int endLine) { return endLine - startLine >= 2; }

int firstChangedCell(const VideoState& video, const TerminalFrame& frame) {
    for (int y = 0; y < SCREEN_ROWS; ++y)
        for (int x = 0; x < SCREEN_COLUMNS; ++x)
            if (video.cells[y][x].ch != frame.cells[y][x].ch || video.cells[y][x].attr != frame.cells[y][x].attr)
                return y * SCREEN_COLUMNS + x;
    return -1;
}

void renderVideo(const VideoState& video, TerminalFrame& frame, std::string& out, bool cellsDrawn) {
    // Only a difference in the counts matters: several requests between two renders give one
    // repaint.
    if (frame.repaints != video.repaints) {
        resetTerminalFrame(frame, frame.linuxConsole);
        frame.repaints = video.repaints;
    }
    bool full = !frame.valid || frame.monochrome != video.monochrome;
    if (full) {
        frame.monochrome = video.monochrome;
        frame.valid = true;
        // The attributes are reset before the clear, because many terminals fill erased cells with
        // the current background. The cursor is then at home, which is why the frame's position
        // becomes 0, 0.
        out += "\x1b[0m\x1b[H\x1b[2J";  // also clears what lies outside 80 x 25
        frame.attr = -1;
        frame.cursorX = frame.cursorY = 0;
    }
    for (int y = 0; y < SCREEN_ROWS && (full || cellsDrawn); ++y) {
        for (int x = 0; x < SCREEN_COLUMNS; ++x) {
            const VideoCell& cell = video.cells[y][x];
            VideoCell& shown = frame.cells[y][x];
            if (!full && cell.ch == shown.ch && cell.attr == shown.attr) continue;
            moveTo(out, frame, video, x, y);
            setAttribute(out, frame, cell.attr);
            appendGlyph(out, cell.ch);
            shown = cell;
            // This counts one column for each glyph, so every string in the glyph table has to be
            // one column wide.
            ++frame.cursorX;  // SCREEN_COLUMNS after the last column: wrap pending
        }
    }

    bool hidden = video.cursorHidden || cursorShapeIsHidden(video.cursorStartLine, video.cursorEndLine);
    if (hidden) {
        // The unknown state -1 sends the code too. The shape and position are left alone while
        // hidden; the frame keeps the old ones, so they are compared when the cursor comes back.
        if (frame.cursorVisible != 0) out += "\x1b[?25l";
        frame.cursorVisible = 0;
        return;
    }
    int block = cursorShapeIsBlock(video.cursorStartLine, video.cursorEndLine) ? 1 : 0;
    if (frame.cursorBlock != block) {
        if (frame.linuxConsole) out += block ? "\x1b[?6c" : "\x1b[?2c";
        else out += block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as on the PC
        frame.cursorBlock = block;
    }
    // The program's cursor may lie outside the screen, so it is held to the nearest cell. Moving
    // and shaping come before showing, so the cursor does not appear at its old place first.
    moveTo(out, frame, video, clampInt(video.cursorX, 0, SCREEN_COLUMNS - 1),
           clampInt(video.cursorY, 0, SCREEN_ROWS - 1));
    if (frame.cursorVisible != 1) out += "\x1b[?25h";
    frame.cursorVisible = 1;
}

// No frame is updated here, so a frame kept from before no longer matches the terminal and must be
// reset before the next renderVideo.
void renderTooSmall(int columns, int rows, std::string& out) {
    // The terminal's own text, so UTF-8 (the × is not in code page 437).
    static const char* const WORDS[] = {"KARVELO", "tarvitsee", "vähintään"_utf8, "80", "×"_utf8, "25",
                                        "merkin", "ikkunan"};
    out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
    if (columns < 1 || rows < 1) return;
    // Counts characters by skipping UTF-8 continuation bytes: "vähintään" is 12 bytes but 9
    // columns.
    auto width = [](const std::string& s) {
        int n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    std::string lines[8];
    int count = 0;
    // Each word joins the last line if it fits with a blank before it, else starts a new one. With
    // 20 columns this gives three lines, 17, 17 and 14 wide.
    for (const char* w : WORDS) {
        std::string word = w;
        if (count > 0 && width(lines[count - 1]) + 1 + width(word) <= columns)
            lines[count - 1] += " " + word;
        else if (count < 8)
            lines[count++] = word;
    }
    // With 10 rows and three lines top is 3, so the text starts on terminal row 4. In a window too
    // low for all lines it starts at the top and the last ones are dropped.
    int top = rows > count ? (rows - count) / 2 : 0;
    for (int i = 0; i < count && top + i < rows; ++i) {
        std::string& line = lines[i];
        int w = width(line);
        if (w > columns) {  // a word wider than the window: cut it
            std::string cut;
            int n = 0;
            for (unsigned char c : line) {
                // The cut comes at the first byte of a character that no longer fits, so no
                // character is split.
                if ((c & 0xC0) != 0x80 && ++n > columns) break;
                cut += static_cast<char>(c);
            }
            line = cut;
            w = columns;
        }
        out += "\x1b[";
        appendNumber(out, top + i + 1);
        out += ';';
        appendNumber(out, (columns - w) / 2 + 1);
        out += 'H';
        out += line;
    }
}

bool terminalLacksColour(const char* term, const char* noColor) {
    if (noColor && *noColor) return true;
    if (!term || !*term) return true;
    std::string t = term;
    if (t == "dumb" || t.rfind("vt", 0) == 0) return true;
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "-m") == 0) return true;
    return t.find("-mono") != std::string::npos;
}

// linuxConsole must be what the frame was drawn with, since the two kinds of terminal take
// different shape codes.
std::string terminalResetSequence(bool linuxConsole) {
    std::string s = "\x1b[0m";
    s += linuxConsole ? "\x1b[?0c" : "\x1b[0 q";
    s += "\x1b[?25h";
    return s;
}
