// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plain_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

PathKind pathKind(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return PATH_MISSING;
    if (S_ISREG(st.st_mode)) return PATH_REGULAR;
    if (S_ISDIR(st.st_mode)) return PATH_DIRECTORY;
    return PATH_OTHER;
}

bool fileIdentity(const std::string& path, FileIdentity& out) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    out = FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

int removeFile(const std::string& path) { return unlink(path.c_str()) == 0 ? 0 : errno; }

bool listRegularFiles(const std::string& dir, std::vector<std::string>& paths) {
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::string path = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + e->d_name;
        if (pathKind(path) == PATH_REGULAR) names.push_back(path);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    paths.insert(paths.end(), names.begin(), names.end());
    return true;
}

int readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes, bool& truncated) {
    out.clear();
    truncated = false;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int err = errno;
        close(fd);
        return err;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    uint8_t buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            close(fd);
            return err;
        }
        if (got == 0) break;
        size_t room = maxBytes - out.size();
        if (static_cast<size_t>(got) > room) {
            out.insert(out.end(), buffer, buffer + room);
            truncated = true;
            break;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    close(fd);
    return 0;
}

int makeDirectories(const std::string& path) {
    if (path.empty()) return 0;
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return errno;
    }
    return pathKind(path) == PATH_DIRECTORY ? 0 : ENOTDIR;
}

namespace {
// Writes all of bytes to fd; 0 or the errno.
int writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}
}  // namespace

int writeFileInPlace(const std::string& path, const std::string& bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = writeAll(fd, bytes);
    if (close(fd) != 0 && err == 0) err = errno;
    return err;
}

ReplacingFile beginReplacing(const std::string& path) {
    ReplacingFile file{-1, path, path + ".tmp" + std::to_string(getpid()), 0};
    file.fd = open(file.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.fd < 0) file.error = errno;
    return file;
}

void writeChunk(ReplacingFile& file, const std::string& bytes) {
    if (file.fd >= 0 && file.error == 0) file.error = writeAll(file.fd, bytes);
}

int finishReplacing(ReplacingFile& file, bool synced) {
    if (file.fd < 0) return file.error;
    if (file.error == 0 && synced && fsync(file.fd) != 0) file.error = errno;
    if (close(file.fd) != 0 && file.error == 0) file.error = errno;
    file.fd = -1;
    if (file.error == 0 && rename(file.temp.c_str(), file.path.c_str()) != 0) file.error = errno;
    if (file.error != 0) unlink(file.temp.c_str());
    return file.error;
}

int writeFileReplacing(const std::string& path, const std::string& bytes, bool synced) {
    ReplacingFile file = beginReplacing(path);
    writeChunk(file, bytes);
    return finishReplacing(file, synced);
}

std::string errorText(int err) { return std::strerror(err); }
