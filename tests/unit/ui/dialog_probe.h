// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the modal dialogs of a test: keys come from the test queue, sound
// is recorded, and the screen is kept at every key read, so a test can ask
// whether an error box showed a text.
#pragma once
#include "keys_and_sound.h"

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

inline std::vector<std::string>& dialogProbeScreens() {
    static std::vector<std::string> screens;
    return screens;
}

// The whole screen as 25 lines of code page 437 text.
inline void dialogProbeKeepScreen() {
    std::string s;
    for (int y = 0; y < SCREEN_ROWS; ++y) {
        for (int x = 0; x < SCREEN_COLUMNS; ++x) s += static_cast<char>(gVideo.cells[y][x].ch);
        s += '\n';
    }
    dialogProbeScreens().push_back(s);
}

inline void dialogProbeStart() {
    resetVideo();
    resetScreen();
    resetDialogs();
    startTestKeysAndSound();
    dialogProbeScreens().clear();
    setKeyReadObserver(dialogProbeKeepScreen);
}

inline void dialogProbeStop() {
    setKeyReadObserver(nullptr);
    resetScreen();
    stopTestKeysAndSound();
}

// True when an error box ("VIRHE!") was on the screen with every line of
// text; with no text, when any error box was shown.
inline bool dialogProbeSawError(const char* text = nullptr) {
    for (const std::string& screen : dialogProbeScreens()) {
        if (screen.find("VIRHE!") == std::string::npos) continue;
        if (!text) return true;
        bool all = true;
        std::string t(text);
        size_t from = 0;
        while (all) {
            size_t nl = t.find('\n', from);
            std::string line = t.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            if (screen.find(line) == std::string::npos) all = false;
            if (nl == std::string::npos) break;
            from = nl + 1;
        }
        if (all) return true;
    }
    return false;
}

// True when some screen at a key read showed the text.
inline bool dialogProbeSawText(const std::string& text) {
    for (const std::string& screen : dialogProbeScreens())
        if (screen.find(text) != std::string::npos) return true;
    return false;
}
