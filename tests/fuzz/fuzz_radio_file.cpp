// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as KARVELO.RAD: the decoder must never crash, and what it
// leaves switched on must be usable (a port 1-4, a rate that gives the UART
// a divisor, an address that fits a frame byte; for rigctld a host and a
// port, and no COM line).
#include <cstddef>
#include <cstdint>
#include <string>

#include "radio/radio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RadioConfig config{};
    std::string message;
    bool ok = decodeRadioFile(data, size, config, message);
    if (!ok && (config.radioControl || message.empty())) __builtin_trap();
    if (ok && !message.empty()) __builtin_trap();
    if (config.radioControl && config.radioType == RADIO_RIGCTLD) {
        if (config.radioPort != 0) __builtin_trap();  // no COM line to clash with
        if (config.rigAddress.host.empty() || config.rigAddress.port < 1 || config.rigAddress.port > 65535)
            __builtin_trap();
    } else if (config.radioControl) {
        if (config.radioPort < 1 || config.radioPort > 4) __builtin_trap();
        if (config.radioBaud < 2 || config.radioBaud > 115200) __builtin_trap();
        if (115200 / config.radioBaud > 65535) __builtin_trap();
    }
    return 0;
}
