// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal_output.h"
#include "platform/video_memory.h"

namespace {
// Checks the bytes that bring a terminal from what it last showed to what gVideo holds. The frame
// remembers the terminal's state, so renderVideo sends only the difference, and a second call
// without changes sends nothing. Set-up spends the full redraw that a reset frame causes, which
// lets a test compare just the output of its own changes. Tests of the full redraw reset the frame
// or ask for a repaint.
class TerminalOutput : public testing::Test {
protected:
    void SetUp() override {
        resetVideo();
        // A hidden cursor is not placed after the cells, so the expected strings can end with the
        // last character written.
        gVideo.cursorHidden = true;
        resetTerminalFrame(frame);
        render();  // the full redraw; the tests look at what follows
    }
    std::string render() {
        std::string out;
        renderVideo(gVideo, frame, out);
        return out;
    }
    TerminalFrame frame;
};

TEST_F(TerminalOutput, FullRedrawClearsThenWritesEveryCell) {
    resetTerminalFrame(frame);
    gVideo.cells[24][79] = {'Z', 0x07};
    std::string out = render();
    // Attributes off, home, clear, then the complete colour setting for attribute 0x07, grey on
    // black.
    const std::string head = "\x1b[0m\x1b[H\x1b[2J\x1b[0;37;40m";
    ASSERT_EQ(head, out.substr(0, head.size()));
    std::string body = out.substr(head.size());
    // 80 cells a row, rows joined by CR LF, the last cell written, then no cursor.
    std::string expected;
    for (int row = 0; row < 25; ++row) {
        if (row) expected += "\r\n";
        // The last row has 79 blanks because the Z takes its final column.
        expected += std::string(row == 24 ? 79 : 80, ' ');
    }
    expected += "Z\x1b[?25l";
    EXPECT_EQ(expected, body);
}

// A repaint request (Ctrl-R) sends what a terminal never drawn on gets: the
// clear, every cell, the cursor's shape, place and visibility; once.
TEST_F(TerminalOutput, RepaintRequestSendsTheWholeScreenOnce) {
    gVideo.cursorHidden = false;
    gVideo.cursorX = 12;
    gVideo.cursorY = 15;
    gVideo.cells[10][19] = {'0', 0x0f};
    gVideo.cells[24][0] = {0xC4, 0x1e};
    render();
    EXPECT_EQ("", render());

    requestRepaint();
    std::string repaint = render();
    // A frame never drawn on gives the reference output; the used frame must produce the same
    // bytes after the request.
    TerminalFrame fresh;
    resetTerminalFrame(fresh);
    std::string firstDraw;
    renderVideo(gVideo, fresh, firstDraw);
    EXPECT_EQ(firstDraw, repaint);
    const std::string clear = "\x1b[0m\x1b[H\x1b[2J";
    EXPECT_EQ(clear, repaint.substr(0, clear.size()));
    EXPECT_NE(std::string::npos, repaint.find("\x1b[?25h"));
    EXPECT_EQ("", render());
}

TEST_F(TerminalOutput, RepaintRequestsKeepTheLinuxConsoleCursor) {
    // The true argument selects the Linux console, whose cursor shape goes out as a sequence
    // ending in c instead of one ending in a space and q. The choice has to survive the repaint.
    resetTerminalFrame(frame, true);
    gVideo.cursorHidden = false;
    render();
    requestRepaint();
    std::string repaint = render();
    EXPECT_NE(std::string::npos, repaint.find("\x1b[?2c")) << "the console's own cursor shape";
    EXPECT_EQ(std::string::npos, repaint.find(" q"));
}

TEST_F(TerminalOutput, NothingChangedSendsNothing) { EXPECT_EQ("", render()); }

// With nothing drawn since the last flush the cells are not compared: a cell
// changed behind the writers' back stays unsent, the cursor is still followed;
// drawn again, the change goes out.
TEST_F(TerminalOutput, NothingDrawnComparesOnlyTheCursor) {
    gVideo.cells[3][4] = VideoCell{'X', 0x07};
    std::string out;
    renderVideo(gVideo, frame, out, false);
    EXPECT_EQ("", out);
    // Cells are numbered row by row, so row 3, column 4 is 3 x 80 + 4 = 244; the skipped cell
    // still counts as changed.
    EXPECT_EQ(3 * SCREEN_COLUMNS + 4, firstChangedCell(gVideo, frame));
    gVideo.cursorHidden = false;
    gVideo.cursorX = 10;
    gVideo.cursorY = 2;
    renderVideo(gVideo, frame, out, false);
    EXPECT_EQ(std::string::npos, out.find('X'));
    // Video memory counts from 0 and the terminal from 1: row 2, column 10 becomes 3;11.
    EXPECT_NE(std::string::npos, out.find("\x1b[3;11H"));
    // Emptied so that the X found next can only come from the last call.
    out.clear();
    renderVideo(gVideo, frame, out, true);
    EXPECT_NE(std::string::npos, out.find('X'));
    EXPECT_EQ(-1, firstChangedCell(gVideo, frame));
}

// A repaint request or a new frame redraws everything, drawn or not.
TEST_F(TerminalOutput, FullRedrawIgnoresTheDrawnFlag) {
    gVideo.cells[0][0] = VideoCell{'Q', 0x07};
    requestRepaint();
    std::string out;
    renderVideo(gVideo, frame, out, false);
    EXPECT_NE(std::string::npos, out.find('Q'));
}

TEST_F(TerminalOutput, OneChangedCellIsMoveAndCharacter) {
    gVideo.cells[3][5] = {'A', 0x07};
    EXPECT_EQ("\x1b[4;6HA", render());
    EXPECT_EQ("", render());
}

TEST_F(TerminalOutput, ContiguousCellsNeedOneMove) {
    gVideo.cells[0][0] = {'O', 0x07};
    gVideo.cells[0][1] = {'H', 0x07};
    gVideo.cells[0][2] = {'2', 0x07};
    EXPECT_EQ("\x1b[HOH2", render());
}

TEST_F(TerminalOutput, ShortGapIsWrittenOverInsteadOfMoved) {
    gVideo.cells[0][10] = {'X', 0x07};
    gVideo.cells[0][12] = {'Z', 0x07};
    // Writing the unchanged blank costs one byte, while a move forward needs at least three.
    EXPECT_EQ("\x1b[1;11HX Z", render());
}

TEST_F(TerminalOutput, LongGapMovesForward) {
    gVideo.cells[2][10] = {'X', 0x07};
    gVideo.cells[2][30] = {'Z', 0x07};
    // After the X the terminal's cursor stands in column 11, so column 30 is 19 steps on.
    EXPECT_EQ("\x1b[3;11HX\x1b[19CZ", render());
}

TEST_F(TerminalOutput, NextRowStartIsCrLf) {
    gVideo.cells[4][79] = {'X', 0x07};
    gVideo.cells[5][0] = {'Y', 0x07};
    EXPECT_EQ("\x1b[5;80HX\r\nY", render());
}

TEST_F(TerminalOutput, SgrOnlyForTheChangedParts) {
    gVideo.cells[0][0] = {'a', 0x1F};  // bright white on blue
    gVideo.cells[0][1] = {'b', 0x1E};  // yellow on blue: only the foreground
    gVideo.cells[0][2] = {'c', 0x9E};  // blinking
    gVideo.cells[0][3] = {'d', 0x4E};  // red background, no blink
    gVideo.cells[0][4] = {'e', 0x4E};  // same attribute: no SGR
    // The low four bits are the foreground, the next three the background and the top bit is
    // blinking. 0x1F to 0x1E changes the foreground alone, 0x9E adds the top bit, and 0x4E changes
    // the background and needs 25 to end the blinking.
    EXPECT_EQ("\x1b[H\x1b[97;44ma\x1b[93mb\x1b[5mc\x1b[41;25mde", render());
}

TEST_F(TerminalOutput, DosColoursMapToAnsi) {
    // DOS: 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey.
    const char* expected[8] = {"30", "34", "32", "36", "31", "35", "33", "37"};
    for (int c = 0; c < 8; ++c) {
        // A reset frame makes the whole colour setting go out. Without it, going from colour 1 to
        // 2 would send just the 32, and the search for the full form would fail.
        resetTerminalFrame(frame);
        gVideo.cells[0][0] = {'x', static_cast<uint8_t>(c)};
        std::string out = render();
        EXPECT_NE(std::string::npos, out.find(std::string("\x1b[0;") + expected[c] + ";40m")) << c;
    }
}

struct GlyphCase {
    uint8_t ch;
    const char* utf8;
};

TEST_F(TerminalOutput, CodePage437GlyphsAsUtf8) {
    const GlyphCase cases[] = {
        {201, "╔"}, {205, "═"}, {186, "║"}, {196, "─"}, {0x84, "ä"}, {0x94, "ö"},
        {0x86, "å"}, {0x8E, "Ä"}, {26, "→"}, {1, "☺"}, {127, "⌂"}, {0, " "}, {219, "█"},
    };
    for (const GlyphCase& c : cases) {
        gVideo.cells[7][7] = {c.ch, 0x07};
        EXPECT_EQ(std::string("\x1b[8;8H") + c.utf8, render()) << int(c.ch);
        // Back to a dot, sent by its own render, so that each glyph is a real change and its
        // expected string holds nothing else.
        gVideo.cells[7][7] = {'.', 0x07};
        render();
    }
}

TEST_F(TerminalOutput, CursorShapeAndPosition) {
    gVideo.cursorHidden = false;
    gVideo.cursorX = 10;
    gVideo.cursorY = 2;
    gVideo.cursorStartLine = 6;  // insert off, colour: underline
    gVideo.cursorEndLine = 7;
    // Showing the cursor sends its shape, place and visibility; the later change of start line
    // sends the shape alone.
    EXPECT_EQ("\x1b[3 q\x1b[3;11H\x1b[?25h", render());
    gVideo.cursorStartLine = 4;  // insert on: block
    EXPECT_EQ("\x1b[1 q", render());
    gVideo.cursorX = 11;  // typed one character
    gVideo.cells[2][10] = {'K', 0x07};
    EXPECT_EQ("K", render());  // the cursor ends where the character left it
    gVideo.cursorHidden = true;
    EXPECT_EQ("\x1b[?25l", render());
}

// The arguments are the first and last scan line. Four lines or more, as in 4 to 7, make a block
// and two lines an underline. The cursor is hidden by bit 0x20 in the start line or by a start
// below the end, as in 8 to 7.
TEST(TerminalCursorShape, BiosScanLines) {
    EXPECT_TRUE(cursorShapeIsBlock(4, 7));    // colour, insert on
    EXPECT_FALSE(cursorShapeIsBlock(6, 7));   // colour, insert off
    EXPECT_TRUE(cursorShapeIsBlock(9, 12));   // mono, insert on
    EXPECT_FALSE(cursorShapeIsBlock(11, 12)); // mono, insert off
    EXPECT_TRUE(cursorShapeIsBlock(0, 7));
    EXPECT_TRUE(cursorShapeIsHidden(0x20, 0));
    EXPECT_TRUE(cursorShapeIsHidden(8, 7));
    EXPECT_FALSE(cursorShapeIsHidden(6, 7));
}

TEST_F(TerminalOutput, LinuxConsoleCursorShape) {
    resetTerminalFrame(frame, true);
    gVideo.cursorHidden = false;
    gVideo.cursorStartLine = 4;
    gVideo.cursorEndLine = 7;
    std::string out = render();
    EXPECT_NE(std::string::npos, out.find("\x1b[?6c"));
    EXPECT_EQ(std::string::npos, out.find(" q"));
}

TEST_F(TerminalOutput, MonochromeUsesAdapterAttributes) {
    gVideo.monochrome = true;
    gVideo.cells[0][0] = {'n', 0x07};
    gVideo.cells[0][1] = {'r', 0x70};
    gVideo.cells[0][2] = {'b', 0x0F};
    gVideo.cells[0][3] = {'u', 0x01};
    std::string out = render();  // another mode: full redraw
    // 0x07 is plain, 0x70 reverse, 0x0F bold and 0x01 underlined. Each step also ends the mode
    // before it: 27 stops reverse, 22 stops bold.
    EXPECT_EQ(0u, out.find("\x1b[0m\x1b[H\x1b[2J\x1b[0mn\x1b[7mr\x1b[1;27mb\x1b[22;4mu"));
    EXPECT_EQ(std::string::npos, out.find("3"));  // no colour codes at all
}

TEST_F(TerminalOutput, TypingOneCharacterIsCheap) {
    gVideo.cursorHidden = false;
    gVideo.cursorX = 20;
    gVideo.cursorY = 21;
    // Shows and places the cursor first, so that only the typed character is measured below.
    render();
    gVideo.cells[21][20] = {'X', 0x70};
    gVideo.cursorX = 21;
    std::string out = render();
    // An upper bound, not an exact string: the reverse attribute needs its own code besides the
    // move and the character.
    EXPECT_LE(out.size(), 40u);
    EXPECT_NE(std::string::npos, out.find('X'));
}

TEST(TerminalTooSmall, MessageFitsTheWindow) {
    for (int columns : {20, 40, 79}) {
        std::string out;
        renderTooSmall(columns, 10, out);
        EXPECT_NE(std::string::npos, out.find("KARVELO")) << columns;
        EXPECT_NE(std::string::npos, out.find("\x1b[2J"));
        EXPECT_NE(std::string::npos, out.find("\x1b[?25l"));
    }
    std::string wide;
    // 79 columns hold the whole sentence on one line, so it can be searched for unbroken.
    renderTooSmall(79, 24, wide);
    EXPECT_NE(std::string::npos, wide.find("KARVELO tarvitsee vähintään 80 × 25 merkin ikkunan"));
    std::string tiny;
    renderTooSmall(3, 1, tiny);  // words are cut, nothing runs past the edge
    EXPECT_EQ(std::string::npos, tiny.find("KARV"));
}

// Any text in the second argument turns colour off whatever the terminal is called; empty or null
// leaves it to the name. A missing name counts as monochrome, and so do the endings -mono and -m
// on names that otherwise have colour.
TEST(TerminalColours, WhichTerminalsAreMonochrome) {
    EXPECT_TRUE(terminalLacksColour("xterm-256color", "1"));
    EXPECT_FALSE(terminalLacksColour("xterm-256color", ""));
    EXPECT_FALSE(terminalLacksColour("xterm", nullptr));
    EXPECT_FALSE(terminalLacksColour("screen", nullptr));
    EXPECT_FALSE(terminalLacksColour("tmux-256color", nullptr));
    EXPECT_FALSE(terminalLacksColour("linux", nullptr));
    EXPECT_TRUE(terminalLacksColour("dumb", nullptr));
    EXPECT_TRUE(terminalLacksColour(nullptr, nullptr));
    EXPECT_TRUE(terminalLacksColour("vt100", nullptr));
    EXPECT_TRUE(terminalLacksColour("xterm-mono", nullptr));
    EXPECT_TRUE(terminalLacksColour("linux-m", nullptr));
}
}  // namespace
