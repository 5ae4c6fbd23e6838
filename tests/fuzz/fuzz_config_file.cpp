// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as KARVELO.CFG: decoding and the value checks must never
// crash, and what they accept must be safe to use and to write back.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UserInfo info;
    Settings settings = defaultSettings();
    std::memset(&info, 0, sizeof info);
    int error = 0;
    int n = size > 100000 ? 100000 : static_cast<int>(size);
    if (!decodeConfigFile(data, n, info, settings, error)) {
        if (error < 80 || error > 84) __builtin_trap();
        return 0;
    }
    checkUserInfo(info);
    checkSettings(settings);
    if (settings.rateRounding < 1 || settings.autoSaveInterval < 1 || settings.pageLength < 1) __builtin_trap();
    if (settings.colourScheme < 0 || settings.colourScheme > 1) __builtin_trap();
    if (std::strlen(settings.defaultPrefix) >= sizeof settings.defaultPrefix) __builtin_trap();
    for (const auto& m : settings.cwMessages)
        if (std::memchr(m, 0, sizeof m) == nullptr) __builtin_trap();
    if (std::memchr(info.transmitter, 0, sizeof info.transmitter) == nullptr) __builtin_trap();
    uint8_t out[CONFIG_FILE_SIZE];
    encodeConfigFile(info, settings, out);
    return 0;
}
