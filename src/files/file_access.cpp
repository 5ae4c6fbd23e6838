// Standard-library forms of the file operations, behind one header so that
// the platform layer's versions can take their place.
#include "files/file_access.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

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

bool namesDirectory(const std::string& cp437Name) {
    std::error_code ec;
    return !cp437Name.empty() && std::filesystem::is_directory(dosPath(cp437Name), ec);
}

bool createEmptyNewFile(const std::string& cp437Name) {
    std::string path = dosPath(cp437Name);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
    std::FILE* f = std::fopen(path.c_str(), "wbx");  // exclusive create
    if (f == nullptr) return false;
    return std::fclose(f) == 0;
}

bool removeFileNamed(const std::string& cp437Name) { return std::remove(dosPath(cp437Name).c_str()) == 0; }

bool renameFileNamed(const std::string& from, const std::string& to) {
    return std::rename(dosPath(from).c_str(), dosPath(to).c_str()) == 0;
}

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
    int err = writeFileAtomic(cp437Name, data, size);
    if (err != 0) return static_cast<long>(size) + 1;
    spend(size);
    ++gFileIo.syncs;
    return 0;
}

UpdateFile createUpdateFile(const std::string& cp437Name) {
    return UpdateFile{std::fopen(dosPath(cp437Name).c_str(), "w+b")};
}

bool writeAt(UpdateFile& file, long offset, const uint8_t* data, size_t size) {
    if (file.stream == nullptr || std::fseek(file.stream, offset, SEEK_SET) != 0) return false;
    size_t allowed = allowedBytes(size);
    size_t done = std::fwrite(data, 1, allowed, file.stream);
    spend(done);
    if (allowed < size) gFileIo.failWriteAfter = 0;
    return done == size;
}

long fileLength(UpdateFile& file) {
    if (file.stream == nullptr || std::fseek(file.stream, 0, SEEK_END) != 0) return -1;
    return std::ftell(file.stream);
}

bool truncateTo(UpdateFile& file, const std::string& cp437Name, long length) {
    if (file.stream == nullptr || std::fflush(file.stream) != 0) return false;
    std::error_code ec;
    std::filesystem::resize_file(dosPath(cp437Name), static_cast<uintmax_t>(length), ec);
    return !ec;
}

bool commitFile(UpdateFile& file) {
    if (file.stream == nullptr) return false;
    ++gFileIo.syncs;
    if (gFileIo.failSync) return false;
    return std::fflush(file.stream) == 0;
}

void closeUpdateFile(UpdateFile& file) {
    if (file.stream) std::fclose(file.stream);
    file.stream = nullptr;
}
