// SPDX-License-Identifier: GPL-3.0-or-later
// What a message becomes for cwdaemon. The program's texts are written for
// the own keyer (its Morse table, "+"/"-" bursts of burstStep characters a
// minute, "$" back to the speed in use); cwdaemon has its own character
// table, takes "^" and "~" as requests, and keeps a burst's speed after the
// text. Pure text handling: no state, no peer.
#pragma once
#include <string>

inline constexpr int CWDAEMON_MIN_WPM = 4;  // what cwdaemon accepts
inline constexpr int CWDAEMON_MAX_WPM = 60;
inline constexpr int CWDAEMON_BURST_WPM = 2;  // each "+" or "-" of cwdaemon

// Words per minute for a speed in characters per minute: / 5, rounded,
// within what cwdaemon accepts; limited tells whether it had to be moved.
int cwdaemonWpm(int charactersPerMinute, bool& limited);

// The text for cwdaemon, to be sent while cwdaemon is at
// cwdaemonWpm(charactersPerMinute):
// - the characters the own keyer has a code for, with its national letters
//   as cwdaemon keys them: Ä, Ö and Ü as their Latin-1 bytes, Å as À (the
//   same code, .--.-; cwdaemon has no Å);
// - word spaces;
// - each burst as cwdaemon's 2 WPM steps (burstStep rounded to them, never
//   beyond what cwdaemon takes), and steps back at "$" and at the end of the
//   text, so cwdaemon is at its starting speed again once it has sent it.
// Everything else is left out, as the own keyer skips it: the keyer's "_",
// characters without a code, and so every character cwdaemon would read as
// a request or a sign of its own ("^", "~", "*", "<", ...).
std::string cwdaemonText(const std::string& keyerText, int charactersPerMinute, int burstStep);
