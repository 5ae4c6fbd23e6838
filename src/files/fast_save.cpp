// SPDX-License-Identifier: GPL-3.0-or-later
// FastSave and crash recovery through $KARVELO.TMP. Only records whose
// FastSave marks are clear are written; a mark is set only once its record
// is known to be in the file, so a failed FastSave is tried again next time.
#include "files/fast_save.h"

#include <cstring>
#include <vector>

#include "files/file_access.h"
#include "model/log_store.h"
#include "model/qso_record.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

FastSaveState gFastSave;

namespace {
UpdateFile gFile = {-1, 0};

constexpr int SAVED_HZ = 800;
constexpr int NOT_SAVED_HZ = 300;
constexpr int BEEP_MS = 150;
constexpr uint8_t PLAIN_ATTR = 0x07;

// Cells a printed text takes: "~" and the byte after it set a colour.
int shownLength(const char* text) {
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '~') {
            if (*++p == 0) break;
        } else {
            ++n;
        }
    }
    return n;
}

void beep(int hz) {
    if (gSettings.beeps) tone(hz, BEEP_MS);
}

// Reads the records of the file into the log: whole records only, and at
// most capacity - 1 so that the log keeps its free slot. False when not all
// of them fitted.
bool takeRecords(const std::vector<uint8_t>& data) {
    size_t inFile = data.size() / QSO_RECORD_SIZE;
    size_t room = static_cast<size_t>(gLog.capacity - 1);
    size_t n = inFile < room ? inFile : room;
    for (size_t i = 0; i < n; ++i)
        recordAt(static_cast<int>(i)) = decodeQsoRecord(&data[i * QSO_RECORD_SIZE]);
    gLog.count = static_cast<int>(n);
    gLog.lastRowWaiting = false;
    return n == inFile;
}

// The texts of the recovery question for the file that is offered: the
// crashed run's own file, or the copy of one kept from an earlier start.
struct RecoveryTexts {
    const char* fileName;
    const char* lines[4];  // rows 0, 2, 3 and 4
};
const RecoveryTexts CRASH_FILE_TEXTS = {
    FAST_SAVE_FILE_NAME,
    {"Hakemistosta löytyi $KARVELO.TMP tiedosto!"_cp,
     "Edellisellä käyttökerralla Karvelo ei siis päättynyt normaalisti. Ehkäpä"_cp,
     "silloin sattui sähkökatko. Viimeisellä FastSave:lla talletetut tiedot saadaan"_cp,
     "kuitenkin pelastettua!"}};
const RecoveryTexts BACKUP_FILE_TEXTS = {
    FAST_SAVE_BACKUP_NAME,
    {"Hakemistosta löytyi $KARVELO.BAK tiedosto!"_cp,
     "Siinä ovat aiemmin kaatuneen käyttökerran QSOt, joita ei ole vielä ladattu"_cp,
     "muistiin ja talletettu."_cp,
     ""}};
constexpr int QUESTION_ROWS[] = {0, 2, 3, 4};

// Shows the question over a cleared screen; true when the answer takes the
// contacts (any key but E).
bool askToTake(const RecoveryTexts& texts, int records) {
    for (int i = 0; i < 4; ++i) printAt(0, QUESTION_ROWS[i], "%s", texts.lines[i]);
    printAt(0, 6, "Tiedosto %s sisältää %d QSOa."_cp, texts.fileName, records);
    const char* question = "Haluatko ladata nämä QSOt muistiin? (~pK~\a/E) "_cp;
    printAt(0, 7, "%s", question);
    int key;
    do key = readKey();
    while (key >= EXTENDED);
    printAt(shownLength(question), 7, "%c", key);
    return key != 'E' && key != 'e';
}

// Renames the crashed run's file to $KARVELO.BAK (an older one is replaced)
// before this run's file takes its name. False when it is still there.
bool setCrashFileAside() {
    if (moveFileOver(FAST_SAVE_FILE_NAME, FAST_SAVE_BACKUP_NAME)) return true;
    return !dosFileExists(FAST_SAVE_FILE_NAME);  // renamed; only the sync failed
}

// Writes records [from, to) at their offsets; returns how many were written.
int writeRecords(int from, int to) {
    uint8_t bytes[QSO_RECORD_SIZE];
    for (int i = from; i < to; ++i) {
        encodeQsoRecord(recordAt(i), bytes);
        if (!writeAt(gFile, static_cast<long>(i) * QSO_RECORD_SIZE, bytes, QSO_RECORD_SIZE)) return i - from;
    }
    return to - from;
}
}  // namespace

void resetFastSave() {
    closeUpdateFile(gFile);
    gFastSave = FastSaveState{false, false, false, false};
}

bool offerRecovery() {
    gFastSave.recovered = false;
    gFastSave.backupAwaitsSave = false;
    gFastSave.leftFileKept = false;
    std::vector<uint8_t> data;
    const RecoveryTexts* offered = nullptr;
    bool crashFileFound = readWholeFile(FAST_SAVE_FILE_NAME, data);
    if (crashFileFound && !data.empty()) {
        offered = &CRASH_FILE_TEXTS;
    } else if (readWholeFile(FAST_SAVE_BACKUP_NAME, data) && data.size() >= QSO_RECORD_SIZE) {
        offered = &BACKUP_FILE_TEXTS;
    }
    if (crashFileFound || offered) {
        setTextAttr(PLAIN_ATTR);
        fillCells(0, 0, SCREEN_COLUMNS - 1, SCREEN_ROWS - 1, PLAIN_ATTR);
    }
    int records = static_cast<int>(data.size() / QSO_RECORD_SIZE);
    bool take = offered && askToTake(*offered, records);

    // Where the contacts stay until they are safe: a crashed run's file with
    // contacts becomes $KARVELO.BAK before this run's file takes its name.
    const char* keptIn = nullptr;
    if (offered == &CRASH_FILE_TEXTS && records > 0) {
        if (setCrashFileAside()) {
            keptIn = FAST_SAVE_BACKUP_NAME;
        } else {
            keptIn = FAST_SAVE_FILE_NAME;
            gFastSave.leftFileKept = true;
        }
    } else if (offered == &BACKUP_FILE_TEXTS) {
        keptIn = FAST_SAVE_BACKUP_NAME;
    }

    bool allTaken = true;
    if (take) {
        allTaken = takeRecords(data);
        gFastSave.recovered = true;
        if (!allTaken)
            errorBox("VAROITUS: Koko tiedosto ei mahtunut muistiin!\nKaikki QSOt ovat tallessa tiedostossa\n%s."_cp, keptIn);
    } else if (keptIn) {
        errorBox("QSOja ei ladattu. Ne ovat tallessa\ntiedostossa %s ja tarjotaan\ntaas seuraavalla käynnistyskerralla."_cp, keptIn);
    }

    if (gFastSave.leftFileKept) {
        errorBox("%s", "Tiedostoa $KARVELO.TMP ei voitu nimetä\nuudelleen; se jätetään ennalleen.\nFastSave ei ole käytössä."_cp);
        return gFastSave.recovered;
    }

    // A fresh file for this run, whether the contacts were taken or not.
    closeUpdateFile(gFile);
    gFile = createUpdateFile(FAST_SAVE_FILE_NAME);
    gFastSave.inUse = gFile.handle >= 0;
    bool rewritten = false;
    if (!gFastSave.inUse) {
        errorBox("%s", "Tilapäistiedoston luonti ei onnistunut!\nFastSave ei ole käytössä."_cp);
    } else if (gFastSave.recovered && contactCount() > 0) {
        // The rescued contacts go straight back into the fresh file, so a
        // second crash before the first FastSave cannot lose them. The marks
        // stay clear: the first FastSave writes them once more.
        int n = contactCount();
        rewritten = writeRecords(0, n) == n && commitFile(gFile);
        if (!rewritten)
            errorBox("QSOjen kirjoittaminen tilapäistiedostoon\nei onnistunut! Ne ovat tallessa\ntiedostossa %s."_cp, keptIn);
    }
    if (gFastSave.recovered && allTaken && keptIn) {
        if (rewritten)
            removeFileNamed(FAST_SAVE_BACKUP_NAME);
        else
            gFastSave.backupAwaitsSave = true;
    }
    return gFastSave.recovered;
}

void recoveredLogSaved() {
    if (!gFastSave.backupAwaitsSave) return;
    if (removeFileNamed(FAST_SAVE_BACKUP_NAME) || !dosFileExists(FAST_SAVE_BACKUP_NAME))
        gFastSave.backupAwaitsSave = false;
}

void recoveredLogDropped() { gFastSave.backupAwaitsSave = false; }

void fastSave() {
    if (!gFastSave.inUse) {
        beep(NOT_SAVED_HZ);
        return;
    }
    int n = contactCount();
    std::vector<int> marked;  // set in this call; undone when the commit fails
    bool failed = false;
    bool changed = false;
    for (int i = 0; i < n && !failed; ++i) {
        if (gLog.fastSaveMarks[i]) continue;
        // A run of unmarked records goes out in one go.
        int end = i + 1;
        while (end < n && !gLog.fastSaveMarks[end]) ++end;
        int done = writeRecords(i, end);
        if (done > 0) changed = true;
        for (int k = i; k < i + done; ++k) {
            gLog.fastSaveMarks[k] = 1;
            marked.push_back(k);
        }
        failed = done < end - i;
        i = end - 1;
    }
    long wanted = static_cast<long>(n) * QSO_RECORD_SIZE;
    if (!failed && fileLength(gFile) > wanted) {
        if (truncateTo(gFile, wanted))
            changed = true;
        else
            failed = true;
    }
    if (changed && !commitFile(gFile)) failed = true;

    if (failed) {
        // Nothing written this time is known to be on the disk.
        for (int k : marked) gLog.fastSaveMarks[k] = 0;
        beep(NOT_SAVED_HZ);
        errorBox("%s", "FastSave ei onnistunut: tilapäistiedoston\nkirjoittaminen epäonnistui!"_cp);
        return;
    }
    recoveredLogSaved();  // every record is in the file now
    beep(SAVED_HZ);
}

bool fastSaveHoldsLog() {
    if (!gFastSave.inUse) return false;
    int n = contactCount();
    for (int i = 0; i < n; ++i)
        if (!gLog.fastSaveMarks[i]) return false;
    return true;
}

void closeFastSave() {
    if (!gFastSave.inUse) return;
    closeUpdateFile(gFile);
    gFastSave.inUse = false;
    if (!removeFileNamed(FAST_SAVE_FILE_NAME)) errorBox("%s", "Tilapäistiedoston poisto ei onnistunut!"_cp);
}

bool fastSaveForExit() {
    // Before recovery has been offered the log is empty and the file may hold
    // the contacts of an earlier run: leave it as it is.
    if (!gFastSave.inUse && contactCount() == 0) return true;
    // The crashed run's file could not be set aside: it is the only copy of
    // its contacts and is not written over.
    if (gFastSave.leftFileKept) return false;
    if (!gFastSave.inUse) {
        // FastSave was off for this run: one more try to keep the contacts.
        gFile = createUpdateFile(FAST_SAVE_FILE_NAME);
        if (gFile.handle < 0) return false;
        gFastSave.inUse = true;
    }
    int n = contactCount();
    bool ok = writeRecords(0, n) == n;
    long wanted = static_cast<long>(n) * QSO_RECORD_SIZE;
    if (ok && fileLength(gFile) > wanted) ok = truncateTo(gFile, wanted);
    if (!commitFile(gFile)) ok = false;
    closeUpdateFile(gFile);
    gFastSave.inUse = false;  // kept on the disk for the next start
    return ok;
}
