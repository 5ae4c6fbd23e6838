// SPDX-License-Identifier: GPL-3.0-or-later
// Shared fixture of the screen and dialog tests: fresh video memory, screen
// and dialog records, the test key queue and the recording sound back end.
#pragma once
#include "keys_and_sound.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

// The screen as it stood before each key read (a modal dialog's own screen).
inline std::vector<VideoState>& screensAtKeyReads() {
    static std::vector<VideoState> screens;
    return screens;
}
inline void recordScreenAtKeyRead() { screensAtKeyReads().push_back(gVideo); }

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetVideo();
        resetScreen();
        resetDialogs();
        resetSettings();
        startTestKeysAndSound();
        screensAtKeyReads().clear();
        setKeyReadObserver(recordScreenAtKeyRead);
    }
    void TearDown() override {
        setKeyReadObserver(nullptr);
        resetScreen();  // frees windows a failed test left open
        stopTestKeysAndSound();
    }

    // Cell of the screen seen at key read n.
    static VideoCell seen(size_t n, int x, int y) { return screensAtKeyReads().at(n).cells[y][x]; }
    static std::string seenText(size_t n, int x, int y, int len) {
        std::string s;
        for (int i = 0; i < len; ++i) s += static_cast<char>(seen(n, x + i, y).ch);
        return s;
    }
    static uint8_t ch(int x, int y) { return gVideo.cells[y][x].ch; }
    static uint8_t attr(int x, int y) { return gVideo.cells[y][x].attr; }
    // Characters of row y, columns x .. x+n-1.
    static std::string text(int x, int y, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(gVideo.cells[y][x + i].ch);
        return s;
    }
    // Fills the screen with a pattern that a restore must bring back.
    static void fillPattern() {
        for (int y = 0; y < SCREEN_ROWS; ++y)
            for (int x = 0; x < SCREEN_COLUMNS; ++x)
                gVideo.cells[y][x] = VideoCell{static_cast<uint8_t>('a' + (x + y) % 26), static_cast<uint8_t>((x * 7 + y) & 0x7f)};
    }
    static bool patternIntact() {
        for (int y = 0; y < SCREEN_ROWS; ++y)
            for (int x = 0; x < SCREEN_COLUMNS; ++x) {
                VideoCell c = gVideo.cells[y][x];
                if (c.ch != 'a' + (x + y) % 26 || c.attr != ((x * 7 + y) & 0x7f)) return false;
            }
        return true;
    }
};
