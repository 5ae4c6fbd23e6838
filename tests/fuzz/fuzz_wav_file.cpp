// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as a voice message's WAV file: the reader must never crash,
// and a file it accepts must be playable as it stands (a format the voice
// device is opened with, whole frames taken from inside the file), and a
// written file must read back the same. The same bytes as KARVELO.VOI give
// usable settings or a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "voice/voice_file.h"
#include "voice/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WavSound sound;
    WavProblem problem = decodeWav(data, size, sound);
    if (problem == WAV_OK) {
        const PcmFormat& f = sound.format;
        if (f.channels < 1 || f.channels > 2 || (f.bits != 8 && f.bits != 16)) __builtin_trap();
        if (f.rate < WAV_MIN_RATE || f.rate > WAV_MAX_RATE) __builtin_trap();
        if (sound.frames.empty() || sound.frames.size() % pcmFrameBytes(f) != 0) __builtin_trap();
        if (sound.frames.size() > size) __builtin_trap();
        std::vector<uint8_t> again = encodeWav(f, sound.frames.data(), sound.frames.size());
        WavSound back;
        if (decodeWav(again.data(), again.size(), back) != WAV_OK || back.frames != sound.frames) __builtin_trap();
    } else if (!sound.frames.empty()) {
        __builtin_trap();
    }
    VoiceConfig config{};
    std::string message;
    bool ok = decodeVoiceFile(data, size, config, message);
    if (ok != message.empty()) __builtin_trap();
    if (config.leadMs < 0 || config.leadMs > VOICE_MAX_LEAD_MS) __builtin_trap();
    if ((config.pttType == PTT_RTS || config.pttType == PTT_DTR) && (config.pttPort < 1 || config.pttPort > 4))
        __builtin_trap();
    if (config.playbackDevice.empty() || config.captureDevice.empty()) __builtin_trap();
    return 0;
}
