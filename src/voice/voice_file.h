// SPDX-License-Identifier: GPL-3.0-or-later
// KARVELO.VOI: the voice keyer's settings, a text file in the style of
// KARVELO.RAD (';' comment lines and empty lines skipped, the others by
// position):
//   1  the ALSA playback device          default "default"
//   2  the PTT: NONE, RIGCTLD (the radio's rigctld connection of
//      KARVELO.RAD), RTS <port> or DTR <port> (COM port 1-4)   default NONE
//   3  the lead time from PTT on to the sound, ms, 0-1000     default 150
//   4  the ALSA capture device for recording                  default "default"
// Lines after the fourth are ignored. No file: playback on "default"
// without PTT.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr uint8_t PTT_NONE = 0;
inline constexpr uint8_t PTT_RIGCTLD = 1;
inline constexpr uint8_t PTT_RTS = 2;
inline constexpr uint8_t PTT_DTR = 3;

inline constexpr int VOICE_DEFAULT_LEAD_MS = 150;
inline constexpr int VOICE_MAX_LEAD_MS = 1000;

struct VoiceConfig {
    std::string playbackDevice;
    uint8_t pttType;
    int pttPort;  // RTS and DTR: the COM port
    int leadMs;
    std::string captureDevice;
};

VoiceConfig defaultVoiceConfig();
// A line of a message about the file: the width of the error box.
inline constexpr int VOICE_MESSAGE_CELLS = 46;

// Decodes the file's bytes. Every line that cannot be used is reported in
// message ("KARVELO.VOI, rivi n: ...", one line each of at most
// VOICE_MESSAGE_CELLS) and keeps its default; false when there was any.
bool decodeVoiceFile(const uint8_t* data, size_t size, VoiceConfig& config, std::string& message);
// KARVELO.VOI of the working directory into config (the defaults when there
// is none). False with message set as decodeVoiceFile does.
bool readVoiceFile(VoiceConfig& config, std::string& message);
