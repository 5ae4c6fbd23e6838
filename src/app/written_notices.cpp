// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/written_notices.h"

#include "files/fast_save.h"
#include "model/log_store.h"
#include "print/export_file.h"
#include "ui/status_message.h"

namespace {
// The count comes first, so a long file name is what the row cuts.
std::string countOf(int n, const char* one, const char* many) {
    // Only exactly 1 takes the singular, so 0 gives "0 QSOa".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string fastSaveNoticeText(int contacts) {
    return "FastSave: " + countOf(contacts, "QSO", "QSOa") + " tiedostoon " + FAST_SAVE_FILE_NAME;
}

std::string printFileNoticeText(const std::string& fileName, int pages) {
    return "Tulostettu " + countOf(pages, "sivu", "sivua") + " tiedostoon " + fileName;
}

std::string exportNoticeText(const std::string& fileName, int contacts) {
    return "Talletettu " + countOf(contacts, "QSO", "QSOa") + " tiedostoon " + fileName;
}

void noticeFastSave() {
    // Stays silent unless the FastSave file holds the log at this moment, so the save must come
    // before this call.
    if (fastSaveHoldsLog()) showKeyNotice(fastSaveNoticeText(contactCount()).c_str());
}

void noticePrintFile(const std::string& fileName, int pages) {
    showKeyNotice(printFileNoticeText(fileName, pages).c_str());
}

// The name comes from the last export and the count from the log as it is now, so call this after
// the export and before the log changes.
void noticeExport() { showKeyNotice(exportNoticeText(gExportFile.lastWritten, contactCount()).c_str()); }
