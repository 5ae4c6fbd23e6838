#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"

namespace {
unsigned char foldCp437(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x84: return 0x8E;  // ä
        case 0x94: return 0x99;  // ö
        case 0x86: return 0x8F;  // å
        case 0x81: return 0x9A;  // ü
        default: return c;
    }
}

bool sameNameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCp437(static_cast<unsigned char>(a[i])) != foldCp437(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool matchPattern(const char* p, const char* s) {
    for (; *p; ++p, ++s) {
        if (*p == '*') {
            for (const char* t = s;; ++t) {
                if (matchPattern(p + 1, t)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        if (*p != '?' && foldCp437(static_cast<unsigned char>(*p)) != foldCp437(static_cast<unsigned char>(*s)))
            return false;
    }
    return *s == 0;
}

void splitPath(const std::string& name, std::string& dir, std::string& base) {
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        dir.clear();
        base = name;
    } else {
        dir = name.substr(0, slash + 1);
        base = name.substr(slash + 1);
    }
}
}  // namespace

std::string dosPath(const std::string& cp437Name) {
    std::string dir, base;
    splitPath(cp437Name, dir, base);
    std::string fsDir = cp437ToUtf8(dir);
    DIR* d = opendir(fsDir.empty() ? "." : fsDir.c_str());
    if (d) {
        std::string found;
        while (dirent* e = readdir(d)) {
            std::string entry = utf8ToCp437(e->d_name);
            if (entry == base) { found = e->d_name; break; }
            if (found.empty() && sameNameNoCase(entry, base)) found = e->d_name;
        }
        closedir(d);
        if (!found.empty()) return fsDir + found;
    }
    return fsDir + cp437ToUtf8(base);
}

bool dosFileExists(const std::string& cp437Name) {
    struct stat st;
    return stat(dosPath(cp437Name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> listDosFiles(const std::string& cp437Dir, const std::string& pattern) {
    std::vector<std::string> names;
    std::string fsDir = cp437ToUtf8(cp437Dir);
    if (!fsDir.empty() && fsDir.back() != '/') fsDir += '/';
    DIR* d = opendir(fsDir.empty() ? "." : fsDir.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        struct stat st;
        if (stat((fsDir + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::string name = utf8ToCp437(e->d_name);
        if (matchPattern(pattern.c_str(), name.c_str())) names.push_back(name);
    }
    closedir(d);
    return names;
}

int writeFileAtomic(const std::string& cp437Name, const uint8_t* data, size_t size) {
    std::string target = dosPath(cp437Name);
    std::string dir, base;
    splitPath(target, dir, base);
    std::string temp = dir + ".karvelo-" + std::to_string(getpid()) + "-" + base + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    size_t done = 0;
    int err = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (!err && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && !err) err = errno;
    if (!err && rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        unlink(temp.c_str());
        return err;
    }
    int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return 0;
}

bool readWholeFile(const std::string& cp437Name, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    int fd = open(dosPath(cp437Name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t buffer[8192];
    while (out.size() < maxBytes) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    if (out.size() > maxBytes) out.resize(maxBytes);
    close(fd);
    return true;
}
