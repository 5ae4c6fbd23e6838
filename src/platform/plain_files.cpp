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

int writeFileReplacing(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".tmp" + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            close(fd);
            unlink(temp.c_str());
            return err;
        }
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        int err = errno;
        unlink(temp.c_str());
        return err;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        unlink(temp.c_str());
        return err;
    }
    return 0;
}

std::string errorText(int err) { return std::strerror(err); }
