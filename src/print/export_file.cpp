// SPDX-License-Identifier: GPL-3.0-or-later
// The export dialog, the shared text pieces and the safe file write.
#include "print/export_file.h"

#include <cerrno>
#include <cstdint>
#include <string>

#include "model/log_store.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "ui/dialogs.h"

namespace {

// Band in metres -> frequency in MHz.
const struct {
    int band;
    const char* text;
} BAND_TEXTS[] = {
    {160, "1.8"}, {80, "3.5"}, {75, "3.5"}, {40, "7"},  {30, "10"}, {20, "14"}, {17, "18"},
    {18, "18"},   {15, "21"},  {12, "24"},  {13, "24"}, {10, "28"}, {6, "50"},  {2, "144"},
    {70, "432"},
};

// Errors that strike while the data goes out (a full disk), as opposed to
// the file not getting created or put in place under its name at all.
bool isWriteError(int error) {
    return error == ENOSPC || error == EIO || error == EFBIG
#ifdef EDQUOT
           || error == EDQUOT
#endif
        ;
}

// An empty name typed gives only the extension (".TXT"), which would make a
// hidden file; DOS could not create a name without a base either.
bool hasFileName(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return !base.empty() && base[0] != '.';
}

}  // namespace

ExportDate exportDate() {
    return ExportDate{gLog.contestDay, gLog.contestMonth, shownContestYear(gLog.contestYear)};
}

int exportHours(int time) { return (time / 60) % 100; }

int exportMinutes(int time) { return time % 60; }

const char* bandText(int band) {
    for (const auto& row : BAND_TEXTS)
        if (row.band == band) return row.text;
    return "";
}

const char* modeText() { return gLog.contestMode == 0 ? "CW" : "SSB"; }

std::string exportText(const ExportFormat& format) {
    std::string record;
    std::string bytes;
    int n = contactCount();
    for (int i = 0; i < n; ++i) {
        record.clear();
        format.appendRecord(recordAt(i), record);
        for (char c : record) {
            if (c == '\n') bytes += '\r';
            bytes += c;
        }
    }
    return bytes;
}

ExportFileState gExportFile;

void resetExportFile() { gExportFile = ExportFileState{}; }

bool writeExportFile(const char* name, const std::string& bytes) {
    int error = hasFileName(name) ? writeFileAtomic(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
                                  : ENOENT;
    if (error == 0) {
        gExportFile.lastWritten = name;
        return true;
    }
    if (isWriteError(error))
        errorBox("%s", "Tiedoston kirjoittaminen ei onnistunut\ntäydellisesti!"_cp);
    else
        errorBox("%s", "Tiedoston luominen ei onnistu!");
    return false;
}

bool runExport(const ExportFormat& format) {
    const char* typed = askLine(nullptr, format.title, format.prompt, EXPORT_NAME_WIDTH);
    if (typed == nullptr) return false;
    std::string name = withDefaultExtension(typed, format.extension);
    std::string bytes = exportText(format);
    return writeExportFile(name.c_str(), bytes);
}
