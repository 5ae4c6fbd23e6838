// SPDX-License-Identifier: GPL-3.0-or-later
// Keyer texts turned into cwdaemon texts.
#include "cw/cwdaemon_text.h"

#include <cstdint>

#include "cw/keyer.h"
#include "cw/morse_table.h"

namespace {

// The keyer's national letters and the Latin-1 letters cwdaemon keys with
// the same code.
struct NationalLetter {
    char keyer;
    uint8_t cwdaemon;
};
constexpr NationalLetter NATIONAL_LETTERS[] = {
    {'[', 0xC4},   // Ä .-.-
    {'\\', 0xD6},  // Ö ---.
    {']', 0xC0},   // Å .--.- (cwdaemon's À)
    {'^', 0xDC},   // Ü ..--
};

int clampCpm(int speed) { return speed < MIN_CW_SPEED ? MIN_CW_SPEED : speed > MAX_CW_SPEED ? MAX_CW_SPEED : speed; }

// Follows the keyer's speed through a text and writes cwdaemon's steps just
// before the next character keyed, so a burst that nothing follows, or one
// undone at once, writes nothing.
struct BurstWriter {
    std::string& out;
    int baseCpm;    // the speed in use, as the keyer starts the text
    int baseWpm;    // cwdaemon's speed at the start
    int daemonWpm;  // cwdaemon's speed after what is written so far
    int targetWpm;  // where the keyer's speed puts cwdaemon

    // The keyer at cpm: the change from the start rounded to 2 WPM
    // (10 characters a minute) steps, half a step away from zero, and never
    // beyond what cwdaemon takes.
    void follow(int cpm) {
        int offset = cpm - baseCpm;
        int steps = (offset >= 0 ? offset + 5 : offset - 5) / 10;
        targetWpm = baseWpm + CWDAEMON_BURST_WPM * steps;
        while (targetWpm > CWDAEMON_MAX_WPM) targetWpm -= CWDAEMON_BURST_WPM;
        while (targetWpm < CWDAEMON_MIN_WPM) targetWpm += CWDAEMON_BURST_WPM;
    }
    void writeSteps() {
        for (; daemonWpm < targetWpm; daemonWpm += CWDAEMON_BURST_WPM) out.push_back('+');
        for (; daemonWpm > targetWpm; daemonWpm -= CWDAEMON_BURST_WPM) out.push_back('-');
    }
};

// The byte cwdaemon keys for a keyer character; 0 for none.
uint8_t cwdaemonCharacter(uint8_t c) {
    for (const NationalLetter& n : NATIONAL_LETTERS)
        if (c == static_cast<uint8_t>(n.keyer)) return n.cwdaemon;
    if (c == ' ') return c;
    const MorseCode* code = morseCodeOf(c);
    return code && code->count != 0 ? c : 0;
}

}  // namespace

int cwdaemonWpm(int charactersPerMinute, bool& limited) {
    int wpm = (charactersPerMinute + 2) / 5;
    limited = false;
    if (wpm < CWDAEMON_MIN_WPM) {
        wpm = CWDAEMON_MIN_WPM;
        limited = true;
    } else if (wpm > CWDAEMON_MAX_WPM) {
        wpm = CWDAEMON_MAX_WPM;
        limited = true;
    }
    return wpm;
}

std::string cwdaemonText(const std::string& keyerText, int charactersPerMinute, int burstStep) {
    std::string out;
    bool limited = false;
    int base = clampCpm(charactersPerMinute);
    int wpm = cwdaemonWpm(base, limited);
    BurstWriter bursts{out, base, wpm, wpm, wpm};
    int sending = base;  // the keyer's sendingSpeed
    for (size_t i = 0; i < keyerText.size();) {
        uint8_t c = static_cast<uint8_t>(keyerText[i]);
        if (c == '+' || c == '-') {
            size_t run = 0;
            while (i + run < keyerText.size() && keyerText[i + run] == static_cast<char>(c)) ++run;
            int change = static_cast<int>(run) * burstStep;
            sending = clampCpm(c == '+' ? sending + change : sending - change);
            bursts.follow(sending);
            i += run;
            continue;
        }
        ++i;
        if (c == '$') {
            sending = base;
            bursts.follow(base);
            continue;
        }
        uint8_t keyed = cwdaemonCharacter(c);
        if (keyed == 0) continue;
        bursts.writeSteps();
        out.push_back(static_cast<char>(keyed));
    }
    bursts.follow(base);
    bursts.writeSteps();
    return out;
}
