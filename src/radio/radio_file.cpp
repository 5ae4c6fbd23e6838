// SPDX-License-Identifier: GPL-3.0-or-later
// KARVELO.RAD: a text file of five meaningful lines (comment lines that
// begin with ';' and empty lines are skipped):
//   1  radio type      "ICOM" or "RIGCTLD" (any case) turns radio control on
//   2  port,bit rate   "%d,%d"; no number: off; port alone: 1200 bit/s
//      for RIGCTLD: host:port of rigctld (default localhost:4532)
//   3  CI-V address    decimal (not used by RIGCTLD)
//   4  read the band after each contact   non-zero = yes
//   5  tune the radio when the band changes   non-zero = yes
// Lines after the fifth are ignored.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/config_lines.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "radio/radio.h"
#include "radio/rigctld.h"
#include "ui/dialogs.h"

namespace {
constexpr size_t MAX_FILE_BYTES = 1u << 20;
constexpr int MIN_BAUD = 2;         // 115200 / rate must fit the UART's 16-bit divisor
constexpr int MAX_BAUD = 115200;    // and must not be 0

long numberOr(const std::string& text, long fallback) {
    size_t pos = 0;
    long value = fallback;
    return readDecimal(text, pos, value) ? value : fallback;
}

bool refuse(RadioConfig& config, std::string& message, const char* text, long value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, text, value);
    message = buffer;
    config.radioControl = false;
    return false;
}
}  // namespace

bool decodeRadioFile(const uint8_t* data, size_t size, RadioConfig& config, std::string& message) {
    message.clear();
    std::vector<ConfigLine> lines = meaningfulLines(data, size, 5);
    long port = config.radioPort;
    long baud = config.radioBaud;
    long address = config.radioAddress;
    std::string rigAddressText;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& text = lines[n].text;
        switch (n) {
            case 0:
                config.radioType = isWord(text, "RIGCTLD") ? RADIO_RIGCTLD : RADIO_ICOM;
                config.radioControl = isWord(text, "ICOM") || config.radioType == RADIO_RIGCTLD;
                break;
            case 1: {
                if (config.radioType == RADIO_RIGCTLD) {
                    rigAddressText = text;
                    break;
                }
                size_t pos = 0;
                if (!readDecimal(text, pos, port)) {
                    port = 0;
                    config.radioControl = false;
                    break;
                }
                baud = RADIO_DEFAULT_BAUD;
                if (pos < text.size() && text[pos] == ',') {
                    ++pos;
                    readDecimal(text, pos, baud);
                }
                break;
            }
            case 2:
                if (config.radioType != RADIO_RIGCTLD) address = numberOr(text, 0);
                break;
            case 3: config.readBandAfterQso = numberOr(text, 0) != 0; break;
            case 4: config.tuneOnBandChange = numberOr(text, 0) != 0; break;
            default: break;
        }
    }
    if (config.radioType == RADIO_RIGCTLD) {
        // No COM line: nothing for the serial CW outputs to clash with.
        config.radioPort = 0;
        config.radioBaud = 0;
        config.radioAddress = 0;
        if (!config.radioControl) return true;
        if (!parseNetAddress(rigAddressText, "localhost", RIGCTLD_DEFAULT_PORT, config.rigAddress)) {
            char shown[40];
            std::snprintf(shown, sizeof shown, "%.39s", rigAddressText.c_str());
            for (char* c = shown; *c; ++c)
                if (static_cast<uint8_t>(*c) < 32 || *c == '~') *c = '?';  // no control or colour codes in the box
            message = "KARVELO.RAD: väärä rigctld-osoite "_cp;
            message += shown;
            message += "!\nRadion ohjaus ei ole käytössä."_cp;
            config.radioControl = false;
            return false;
        }
        return true;
    }
    // Only values that can be used are kept: they become a device name, a
    // divisor and a frame byte.
    bool portOk = port >= 1 && port <= 4;
    bool baudOk = baud >= MIN_BAUD && baud <= MAX_BAUD;
    bool addressOk = address >= 0 && address <= 255;
    config.radioPort = static_cast<int16_t>(portOk ? port : 0);
    config.radioBaud = static_cast<int32_t>(baudOk ? baud : 0);
    config.radioAddress = static_cast<uint8_t>(addressOk ? address : 0);
    if (!config.radioControl) return true;
    if (port == 0) {  // no port given: no radio control, as without the file
        config.radioControl = false;
        return true;
    }
    if (!portOk)
        return refuse(config, message, "KARVELO.RAD: COM-porttia %ld ei ole (1-4)!\nRadion ohjaus ei ole käytössä."_cp, port);
    if (!baudOk)
        return refuse(config, message, "KARVELO.RAD: väärä nopeus %ld!\nRadion ohjaus ei ole käytössä."_cp, baud);
    if (!addressOk)
        return refuse(config, message, "KARVELO.RAD: väärä CI-V-osoite %ld!\nRadion ohjaus ei ole käytössä."_cp, address);
    return true;
}

void readRadioFile() {
    if (!dosFileExists("KARVELO.RAD")) return;
    std::vector<uint8_t> bytes;
    if (!readWholeFile("KARVELO.RAD", bytes, MAX_FILE_BYTES)) return;
    std::string message;
    if (!decodeRadioFile(bytes.data(), bytes.size(), gRadio.config, message)) gRadio.pendingMessage = message;
}
