// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as a .KVL file in the working directory: loading must never
// crash, and a log it accepts must be safe to use. A log that loaded whole
// saves again; one that did not fit is refused and its file stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/log_file.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {
const char* const FUZZ_FILE = "FUZZLOG.KVL";

bool terminated(const char* text, size_t width) { return std::memchr(text, 0, width) != nullptr; }

std::vector<uint8_t> fileBytes(const char* path) {
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return bytes;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        resetScreen();
        useRecordingSound(true);
        started = true;
    }
    useTestKeys(true);  // every message box is closed by the empty queue
    recordedTones().clear();
    resetLog(50);
    resetRules();
    resetSettings();
    resetLogFileState();

    std::FILE* f = std::fopen(FUZZ_FILE, "wb");
    if (f == nullptr) return 0;
    size_t written = size > 200000 ? 200000 : size;
    if (written) std::fwrite(data, 1, written, f);
    std::fclose(f);

    if (loadLog(FUZZ_FILE)) {
        if (gLog.count < 1 || gLog.count > gLog.capacity - 1) __builtin_trap();
        if (gRules.selectedContest < 0 || gRules.selectedContest > NULL_CONTEST_INDEX) __builtin_trap();
        if (gLog.contestMode != 0 && gLog.contestMode != 1) __builtin_trap();
        if (!terminated(gLogFile.currentLogName, 64) || !terminated(gUserInfo.remarks3, 58)) __builtin_trap();
        for (int i = 0; i < gLog.count; ++i) {
            const QsoRecord& r = recordAt(i);
            if (!terminated(r.call, 11) || !terminated(r.groupSent, 6) || !terminated(r.groupRcvd, 6))
                __builtin_trap();
        }
        for (auto& g : gLog.ownGroups)
            if (!terminated(g, 6)) __builtin_trap();
        if (wouldCutFile(FUZZ_FILE)) {
            // The save asks for another name; the empty key queue cancels it.
            if (saveLog(true)) __builtin_trap();
            std::vector<uint8_t> after = fileBytes(FUZZ_FILE);
            if (after.size() != written || (written && std::memcmp(after.data(), data, written) != 0))
                __builtin_trap();
        } else if (!saveLog(true)) {
            __builtin_trap();
        }
    }
    std::remove(FUZZ_FILE);
    return 0;
}
