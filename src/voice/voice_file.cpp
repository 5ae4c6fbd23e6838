// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_file.h"

#include <cstdio>
#include <vector>

#include "platform/config_lines.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"

namespace {
constexpr size_t MAX_FILE_BYTES = 1u << 20;
// Matches cases 0 to 3 of the switch in decodeVoiceFile; a fifth setting needs both this count and
// a new case.
constexpr size_t VOICE_LINES = 4;

// A text from the file as it may stand in a message: no control or colour
// codes, at most cells characters ("..." ends one that was cut).
std::string shown(const std::string& text, size_t cells) {
    // Below three cells the dots don't fit, so the text is simply cut. With cells 10, a text of 12
    // characters becomes its first 7 plus "...".
    std::string out = text.size() <= cells || cells < 3 ? text.substr(0, cells) : text.substr(0, cells - 3) + "...";
    // The cast keeps bytes above 127 from counting as negative, and so as control codes, where
    // char is signed.
    for (char& c : out)
        if (static_cast<uint8_t>(c) < 32 || c == '~') c = '?';
    return out;
}

// One line of the message, cut to the error box's width.
void complain(std::string& message, int line, const char* what, const std::string& text) {
    char buffer[160];
    int used = std::snprintf(buffer, sizeof buffer, "KARVELO.VOI, rivi %d: %s ", line, what);
    // The text gets what the prefix leaves: "KARVELO.VOI, rivi 2: väärä PTT: " takes 32 cells,
    // leaving 14 of 46. Without the comparison a longer prefix would wrap to a huge size_t.
    size_t room = used < VOICE_MESSAGE_CELLS ? VOICE_MESSAGE_CELLS - used : 0;
    if (!message.empty()) message += '\n';
    message += std::string(buffer).substr(0, VOICE_MESSAGE_CELLS) + shown(text, room);
}

std::string trimmed(const std::string& text) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

// An ALSA device name is one word of printable characters ("default",
// "plughw:CARD=USB,DEV=0").
void readDevice(int line, const std::string& text, const char* what, std::string& device, std::string& message) {
    // An empty text is refused too; device then keeps the value it came with.
    bool word = !text.empty();
    for (char c : text)
        if (static_cast<uint8_t>(c) <= ' ') word = false;
    if (word)
        device = text;
    else
        complain(message, line, what, text);
}

// "NONE", "RIGCTLD", "RTS n" or "DTR n"; false when it is none of them.
bool readPtt(const std::string& text, VoiceConfig& config) {
    std::string t = trimmed(text);
    if (isWord(t, "NONE")) {
        config.pttType = PTT_NONE;
        return true;
    }
    if (isWord(t, "RIGCTLD")) {
        config.pttType = PTT_RIGCTLD;
        return true;
    }
    // Also makes the read of t[3] below valid.
    if (t.size() < 4) return false;
    uint8_t type;
    if (isWord(t.substr(0, 3), "RTS"))
        type = PTT_RTS;
    else if (isWord(t.substr(0, 3), "DTR"))
        type = PTT_DTR;
    else
        return false;
    // The blank is required: "RTS2" is refused, "RTS 2" goes on to the number.
    if (t[3] != ' ' && t[3] != '\t') return false;
    size_t pos = 3;
    long port = 0;
    // Nothing but blanks may follow the port, so "RTS 2 x" fails. config is written only after
    // this check, so a refused line changes neither type nor port.
    if (!readDecimal(t, pos, port) || port < 1 || port > 4 || !trimmed(t.substr(pos)).empty()) return false;
    config.pttType = type;
    config.pttPort = static_cast<int>(port);
    return true;
}
}  // namespace

// The values follow the field order of VoiceConfig; reordering the struct means reordering them
// here.
VoiceConfig defaultVoiceConfig() { return VoiceConfig{"default", PTT_NONE, 0, VOICE_DEFAULT_LEAD_MS, "default"}; }

bool decodeVoiceFile(const uint8_t* data, size_t size, VoiceConfig& config, std::string& message) {
    message.clear();
    config = defaultVoiceConfig();
    // n picks the setting by position, while line.number only goes into the complaint.
    for (size_t n = 0; const ConfigLine& line : meaningfulLines(data, size, VOICE_LINES)) {
        std::string text = trimmed(line.text);
        switch (n++) {
            case 0: readDevice(line.number, text, "väärä äänilaite:"_cp, config.playbackDevice, message); break;
            case 1:
                if (!readPtt(text, config)) complain(message, line.number, "väärä PTT:"_cp, text);
                break;
            case 2: {
                size_t pos = 0;
                long ms = 0;
                // The number must fill the whole text: "150 ms" is refused, while 0 and 1000 are
                // both accepted.
                if (!readDecimal(text, pos, ms) || pos != text.size() || ms < 0 || ms > VOICE_MAX_LEAD_MS)
                    complain(message, line.number, "väärä viive:"_cp, text);
                else
                    config.leadMs = static_cast<int>(ms);
                break;
            }
            case 3: readDevice(line.number, text, "väärä äänityslaite:"_cp, config.captureDevice, message); break;
            default: break;
        }
    }
    // The complaints double as the error flag; on false, config still holds the lines that were
    // accepted.
    return message.empty();
}

bool readVoiceFile(VoiceConfig& config, std::string& message) {
    // Set before the file is looked for, so the early returns leave defaults as well.
    config = defaultVoiceConfig();
    message.clear();
    if (!dosFileExists("KARVELO.VOI")) return true;
    std::vector<uint8_t> bytes;
    if (!readWholeFile("KARVELO.VOI", bytes, MAX_FILE_BYTES)) {
        message = "KARVELO.VOI: tiedostoa ei voi lukea";
        return false;
    }
    return decodeVoiceFile(bytes.data(), bytes.size(), config, message);
}
