// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as $KARVELO.TMP left behind by a crashed run: the recovery
// offer must never crash, and the contacts it takes must be safe to use.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/fast_save.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "ui/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        resetScreen();
        useRecordingSound(true);
        started = true;
    }
    useTestKeys(true);
    recordedTones().clear();
    resetLog(40);
    resetSettings();
    resetFastSave();

    std::remove(FAST_SAVE_BACKUP_NAME);  // each input meets only its own file
    std::FILE* f = std::fopen(FAST_SAVE_FILE_NAME, "wb");
    if (f == nullptr) return 0;
    if (size) std::fwrite(data, 1, size > 100000 ? 100000 : size, f);
    std::fclose(f);

    // The first byte, when there is one, is the answer to the question.
    queueTestKeys({size ? data[0] : 'K'});
    offerRecovery();
    if (gLog.count < 0 || gLog.count > gLog.capacity - 1) __builtin_trap();
    for (int i = 0; i < gLog.count; ++i) {
        const QsoRecord& r = recordAt(i);
        if (!std::memchr(r.call, 0, 11) || !std::memchr(r.groupSent, 0, 6) || !std::memchr(r.groupRcvd, 0, 6))
            __builtin_trap();
    }
    fastSave();
    closeFastSave();
    return 0;
}
