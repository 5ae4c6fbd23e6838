// SPDX-License-Identifier: GPL-3.0-or-later
// The log files' view of the platform's file calls: booleans for the file
// operations, a byte budget that makes writes fail on purpose (tests), and
// counters of bytes written and syncs (benchmarks).
#include "files/file_access.h"

#include "platform/dos_files.h"

FileIoCounters gFileIo = {0, 0, -1, false};

void resetFileIo() { gFileIo = {0, 0, -1, false}; }

namespace {
// How many of size bytes the fault hook lets through (all unless armed).
size_t allowedBytes(size_t size) {
    if (gFileIo.failWriteAfter < 0) return size;
    size_t left = static_cast<size_t>(gFileIo.failWriteAfter);
    return size < left ? size : left;
}

void spend(size_t n) {
    gFileIo.bytesWritten += static_cast<long>(n);
    if (gFileIo.failWriteAfter >= 0) gFileIo.failWriteAfter -= static_cast<long>(n);
}
}  // namespace

bool namesDirectory(const std::string& cp437Name) { return !cp437Name.empty() && isDirectory(cp437Name); }

bool createEmptyNewFile(const std::string& cp437Name) { return createNewFile(cp437Name) == 0; }

bool removeFileNamed(const std::string& cp437Name) { return removeDosFile(cp437Name) == 0; }

bool renameFileNamed(const std::string& from, const std::string& to) { return renameDosFile(from, to) == 0; }

bool moveFileOver(const std::string& from, const std::string& to) { return replaceDosFile(from, to) == 0; }

long writeWholeFileSafely(const std::string& cp437Name, const uint8_t* data, size_t size) {
    size_t allowed = allowedBytes(size);
    if (allowed < size) {
        // The injected failure strikes before the temporary file is renamed,
        // so the old file stays as it was.
        spend(allowed);
        gFileIo.failWriteAfter = 0;
        return static_cast<long>(allowed) + 1;
    }
    if (gFileIo.failSync) return static_cast<long>(size) + 1;
    // A failed write counts against the byte it stopped at; a failed sync or
    // rename against the end of the file.
    size_t written = 0;
    if (writeFileAtomic(cp437Name, data, size, &written) != 0) return static_cast<long>(written) + 1;
    spend(size);
    ++gFileIo.syncs;
    return 0;
}

UpdateFile createUpdateFile(const std::string& cp437Name) {
    int handle = openForUpdate(cp437Name);
    if (handle < 0) return UpdateFile{-1, 0};
    if (truncateTo(handle, 0) != 0) {
        closeFile(handle);
        return UpdateFile{-1, 0};
    }
    return UpdateFile{handle, 0};
}

bool writeAt(UpdateFile& file, long offset, const uint8_t* data, size_t size) {
    if (file.handle < 0) return false;
    size_t allowed = allowedBytes(size);
    bool ok = allowed == 0 || writeAt(file.handle, offset, data, allowed) == 0;
    if (ok) {
        spend(allowed);
        if (offset + static_cast<long long>(allowed) > file.length) file.length = offset + static_cast<long long>(allowed);
    }
    if (allowed < size) gFileIo.failWriteAfter = 0;
    return ok && allowed == size;
}

long fileLength(UpdateFile& file) { return file.handle < 0 ? -1 : static_cast<long>(file.length); }

bool truncateTo(UpdateFile& file, long length) {
    if (file.handle < 0 || truncateTo(file.handle, length) != 0) return false;
    file.length = length;
    return true;
}

bool commitFile(UpdateFile& file) {
    if (file.handle < 0) return false;
    ++gFileIo.syncs;
    if (gFileIo.failSync) return false;
    return syncFile(file.handle) == 0;
}

void closeUpdateFile(UpdateFile& file) {
    if (file.handle >= 0) closeFile(file.handle);
    file.handle = -1;
    file.length = 0;
}
