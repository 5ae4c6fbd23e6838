// SPDX-License-Identifier: GPL-3.0-or-later
// An old log file holds exactly the body of a log file (everything from
// offset 88 on); the new file is the 88-byte head followed by those bytes.
#include "convert/old_log_file.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include "files/dos_file_name.h"
#include "files/log_file_format.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"

namespace {
// Failures that mean the file could not be created at all, as opposed to
// failing while it was written.
bool isCreateFailure(int err) {
    switch (err) {
        case EACCES: case EPERM: case EROFS: case ENOENT: case ENOTDIR: case EISDIR:
        case EEXIST: case EMFILE: case ENFILE: case ENAMETOOLONG:
            return true;
        default:
            return false;
    }
}
}  // namespace

std::string unlistedLogName(const std::string& fileName) {
    std::string name = fileName.substr(fileName.rfind('/') == std::string::npos ? 0 : fileName.rfind('/') + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name[dot] = ' ';
    if (name.size() > LOG_NAME_SIZE - 1) name.erase(0, name.size() - (LOG_NAME_SIZE - 1));  // keep the number
    return name;
}

bool convertOldLogFile(const std::string& fileName, const std::string& longName) {
    std::vector<uint8_t> body;
    if (!dosFileExists(fileName) || !readWholeFile(fileName, body, MAX_OLD_LOG_FILE_SIZE + 1) ||
        body.size() > MAX_OLD_LOG_FILE_SIZE) {
        consolePrintf("Tiedoston %s avaaminen ei onnistunut!\n"_cp, fileName.c_str());
        return false;
    }

    char path[128];
    if (!makeDosFileName(longName.c_str(), "", path)) {
        consolePrintf("Tiedoston \"%s\" DOS-nimen määrittäminen ei onnistunut!\n"_cp, longName.c_str());
        return false;
    }

    // The name was reserved by creating it empty; a file with contents there
    // is somebody's log (a short name used as it stands) and stays as it is.
    std::vector<uint8_t> existing;
    if (readWholeFile(path, existing, 1) && !existing.empty()) {
        consolePrintf("Tiedoston %s luominen ei onnistunut!\n"_cp, path);
        return false;
    }

    // The whole file goes to disk in one safe write: a temporary file renamed
    // over the empty file that reserved the name, so a failure never leaves
    // a half-written log behind, and a failed copy is reported, not hidden.
    std::vector<uint8_t> file(LOG_PREAMBLE_SIZE);
    encodeLogPreamble(longName.c_str(), file.data());
    file.insert(file.end(), body.begin(), body.end());
    int err = writeFileAtomic(path, file.data(), file.size());
    if (err && isCreateFailure(err)) {
        consolePrintf("Tiedoston %s luominen ei onnistunut!\n"_cp, path);
        return false;
    }
    if (err) {
        consolePrintf("Tiedoston %s kirjoittaminen ei onnistunut\ntäydellisesti!  (virhe nro %d)\n"_cp,
                      path, CONVERT_ERROR_WRITE);
        return false;
    }
    return true;
}
