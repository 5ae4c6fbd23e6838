// SPDX-License-Identifier: GPL-3.0-or-later
// Keyer texts as cwdaemon texts: the national letters as cwdaemon keys
// them, characters without a code and cwdaemon's request characters left
// out, bursts in 2 WPM steps that end where the text ends or at "$".
#include <gtest/gtest.h>

#include <string>

#include "cw/cwdaemon_text.h"

namespace {

TEST(CwdaemonText, EveryLetterTheKeyerHasIsKeyed) {
    const struct { const char* keyer; const char* cwdaemon; } cases[] = {
        {"K[[P[ ", "K\xC4\xC4P\xC4 "},   // KÄÄPÄ: Ä is Latin-1 0xC4
        {"J^RI", "J\xDCRI"},             // JÜRI: Ü 0xDC, never cwdaemon's "reply" mark
        {"\\]", "\xD6\xC0"},             // Ö 0xD6; Å as À 0xC0, its code .--.-
        {"CQ DE OH2XYZ/P 5NN? =", "CQ DE OH2XYZ/P 5NN? ="},
        {"A_B_C", "ABC"},                // the keyer's wider space has no cwdaemon form
        {"E:;<>@~*.,!&(E", "EE"},        // no code for the keyer: left out, so no cwdaemon sign or request
        {"abc", ""},                     // the keyer skips what is not upper case
    };
    for (const auto& c : cases) EXPECT_EQ(cwdaemonText(c.keyer, 140, 10), c.cwdaemon) << c.keyer;
}

TEST(CwdaemonText, BurstsComeBackToTheStartingSpeed) {
    const struct { const char* keyer; int cpm, step; const char* cwdaemon; } cases[] = {
        {"++EEE", 140, 10, "++EEE--"},
        {"5NN +++5NN$", 140, 10, "5NN +++5NN---"},
        {"++A$B", 140, 10, "++A--B"},
        {"--A++B", 140, 10, "--A++B"},
        {"+A+B", 140, 10, "+A+B--"},
        {"E++", 140, 10, "E"},            // nothing keyed after it: nothing to undo
        {"+++A", 140, 5, "++A--"},        // 15 a minute is 3 WPM: rounded to 4
        {"+A+B", 140, 3, "A+B-"},         // 3, then 6 a minute: 0, then 2 WPM
        {"+A", 140, 20, "++A--"},         // 4 WPM, two of cwdaemon's steps
        {"++A", 290, 10, "+A-"},          // 58 WPM: 62 is beyond cwdaemon's 60
        {"+A", 295, 10, "A"},             // 59 WPM: 61 is beyond, 59 stays
        {"--A", 25, 10, "A"},             // 5 WPM: cwdaemon goes no lower than 4
        {"---------A", 100, 10, "--------A++++++++"},  // 20 WPM: 2 is below 4
    };
    for (const auto& c : cases)
        EXPECT_EQ(cwdaemonText(c.keyer, c.cpm, c.step), c.cwdaemon) << c.keyer << " at " << c.cpm << " step " << c.step;
}

TEST(CwdaemonText, WordsPerMinuteWithinWhatCwdaemonTakes) {
    const struct { int cpm, wpm; bool limited; } cases[] = {
        {140, 28, false}, {142, 28, false}, {143, 29, false}, {22, 4, false}, {20, 4, false},
        {19, 4, false}, {17, 4, true}, {5, 4, true}, {1, 4, true}, {302, 60, false}, {303, 60, true}, {499, 60, true},
    };
    for (const auto& c : cases) {
        bool limited = !c.limited;
        EXPECT_EQ(cwdaemonWpm(c.cpm, limited), c.wpm) << c.cpm;
        EXPECT_EQ(limited, c.limited) << c.cpm;
    }
}

}  // namespace
