// SPDX-License-Identifier: GPL-3.0-or-later
// FastSave after one changed contact in a full log must write that one
// record and sync once; saving a full log must take well under 5 ms plus
// the sync. Counters report bytes written and syncs per operation.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files/fast_save.h"
#include "files/file_access.h"
#include "files/log_file.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

namespace {
// A full log (capacity 1024, 1023 contacts) in a fresh temporary directory.
struct FullLogDir {
    // Working directory to return to, and the temporary one that the destructor deletes.
    std::filesystem::path saved, dir;
    FullLogDir() {
        saved = std::filesystem::current_path();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/karvelo-files-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::current_path(dir);
        useTestKeys(true);
        useRecordingSound(true);
        resetSettings();
        gSettings.beeps = 0;
        resetRules();
        resetLog(LOG_CAPACITY_LIMIT);
        resetLogFileState();
        resetFastSave();
        resetFileIo();
        for (int i = 0; i < LOG_CAPACITY_LIMIT - 1; ++i) {
            QsoRecord& r = recordAt(i);
            std::memset(&r, 0, sizeof r);
            r.time = static_cast<uint16_t>(i % 1440);
            // Seven bytes are the six letters and the terminating zero.
            std::memcpy(r.call, "OH2ABC", 7);
            r.numberSent = static_cast<int16_t>(i + 1);
            r.band = 80;
        }
        gLog.count = LOG_CAPACITY_LIMIT - 1;
    }
    // The order matters: fast save is reset while its directory still exists, and the process
    // moves back to the saved directory before the temporary one is deleted.
    ~FullLogDir() {
        resetFastSave();
        std::filesystem::current_path(saved);
        std::filesystem::remove_all(dir);
    }
};

void BM_FastSaveOneChangedContact(benchmark::State& state) {
    FullLogDir env;
    offerRecovery();
    fastSave();  // everything once
    // Baselines are taken after the first save, so writing the whole log once stays out of the
    // per-operation figures.
    long bytes = gFileIo.bytesWritten, syncs = gFileIo.syncs;
    int i = 0;
    for (auto _ : state) {
        // 7 shares no factor with 1023, so all the records are visited before one repeats. The
        // round length is odd, so a revisited record gets the other band: index 0 gets 40 on the
        // first pass and 80 on pass 1024.
        int index = (i++ * 7) % gLog.count;
        recordAt(index).band = static_cast<int16_t>(i & 1 ? 40 : 80);
        // The band is written straight into the record, so its mark is cleared by hand to make the
        // record due for saving again.
        gLog.fastSaveMarks[index] = 0;
        fastSave();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["bytes_per_fastsave"] = static_cast<double>(gFileIo.bytesWritten - bytes) / n;
    state.counters["syncs_per_fastsave"] = static_cast<double>(gFileIo.syncs - syncs) / n;
    // Closed after the counters are computed, so closing cannot add to them.
    closeFastSave();
}
BENCHMARK(BM_FastSaveOneChangedContact)->Unit(benchmark::kMicrosecond);

void BM_SaveFullLog(benchmark::State& state) {
    FullLogDir env;
    std::snprintf(gLogFile.currentFilePath, sizeof gLogFile.currentFilePath, "FULL.KVL");
    std::snprintf(gLogFile.currentLogName, sizeof gLogFile.currentLogName, "Täysi loki");
    long syncs = gFileIo.syncs;
    for (auto _ : state)
        if (!saveLog(true)) state.SkipWithError("save failed");
    state.counters["syncs_per_save"] = static_cast<double>(gFileIo.syncs - syncs) / static_cast<double>(state.iterations());
    // The relative name resolves because env still keeps the process in the temporary directory.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size("FULL.KVL"));
}
BENCHMARK(BM_SaveFullLog)->Unit(benchmark::kMillisecond);

void BM_LoadFullLog(benchmark::State& state) {
    FullLogDir env;
    std::snprintf(gLogFile.currentFilePath, sizeof gLogFile.currentFilePath, "FULL.KVL");
    // Writes the file that the loop reads, outside the timed part.
    saveLog(true);
    for (auto _ : state)
        if (!loadLog("FULL.KVL")) state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadFullLog)->Unit(benchmark::kMillisecond);
}  // namespace
