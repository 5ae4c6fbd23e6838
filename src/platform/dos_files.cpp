// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"

// Lets the program name files in code page 437 without regard to case on a file system that is
// case-sensitive and holds UTF-8 names. Names given by callers go through dosPath, which looks for
// an existing entry and falls back to the name as given. Whole files are replaced through a
// temporary file and a rename, while open handles are read and written at explicit offsets. Most
// operations return 0 or an errno value, and two process-wide hooks inject write and sync failures
// for tests.
unsigned char foldDosNameChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x84: return 0x8E;  // ä
        case 0x94: return 0x99;  // ö
        case 0x86: return 0x8F;  // å
        case 0x81: return 0x9A;  // ü
        case 0x82: return 0x90;  // é
        case 0x87: return 0x80;  // ç
        case 0x91: return 0x92;  // æ
        case 0xA4: return 0xA5;  // ñ
        default: return c;
    }
}

// Compares byte by byte after folding, which works because each code page 437 character is one
// byte.
bool sameDosName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldDosNameChar(static_cast<unsigned char>(a[i])) != foldDosNameChar(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {
// Matches the whole name, not a part of it. The dot is an ordinary character, so "*.*" doesn't
// match "README", while "*.log" matches "A.LOG".
bool matchPattern(const char* p, const char* s) {
    for (; *p; ++p, ++s) {
        if (*p == '*') {
            // Tries the rest of the pattern at each position, beginning with an empty run for the
            // star, up to and including the end of the name.
            for (const char* t = s;; ++t) {
                if (matchPattern(p + 1, t)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        if (*p != '?' && foldDosNameChar(static_cast<unsigned char>(*p)) != foldDosNameChar(static_cast<unsigned char>(*s)))
            return false;
    }
    return *s == 0;
}

// A directory entry's name in code page 437, or false when the name has
// characters code page 437 lacks (such a file cannot be named in the program,
// and a lossy name could match another file).
bool entryNameCp437(const char* utf8, std::string& cp437) {
    cp437 = utf8ToCp437(utf8);
    return cp437ToUtf8(cp437) == utf8;
}

long long writeFaultBudget = -1;  // bytes left before the injected ENOSPC

// write() or pwrite() of the whole buffer, honouring the fault hook.
int writeFully(int fd, const uint8_t* data, size_t size, long long offset, size_t* written = nullptr) {
    size_t done = 0;
    if (written) *written = 0;
    while (done < size) {
        size_t chunk = size - done;
        if (writeFaultBudget >= 0) {
            if (writeFaultBudget == 0) return ENOSPC;
            // With a budget of 100 and 250 bytes to write, the first round writes 100 and the next
            // returns ENOSPC, with *written at 100, like a disk that fills up part-way.
            if (static_cast<long long>(chunk) > writeFaultBudget) chunk = static_cast<size_t>(writeFaultBudget);
        }
        // A negative offset means the descriptor's own position; otherwise pwrite leaves that
        // position alone.
        ssize_t n = offset < 0 ? write(fd, data + done, chunk)
                               : pwrite(fd, data + done, chunk, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress and no errno: without this the loop could run forever.
        if (n == 0) return EIO;
        if (writeFaultBudget >= 0) writeFaultBudget -= n;
        done += static_cast<size_t>(n);
        if (written) *written = done;
    }
    return 0;
}

int directorySyncFault = 0;  // errno the directory syncs fail with (tests); 0 off

// Commits a directory's entries (a rename into it) to the disk. A file
// system that cannot sync a directory at all (EINVAL) has nothing to commit.
int syncDirectory(const std::string& dir) {
    int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    int err = directorySyncFault;
    if (!err && fsync(dfd) != 0 && errno != EINVAL) err = errno;
    close(dfd);
    return err;
}

// dir keeps its slash, so dir + base is the name again: "LOGS/A.LOG" gives "LOGS/" and "A.LOG".
// Without a slash dir is empty, which callers open as ".".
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

// Only the last component is searched for in any case; the directory part must be spelled as it is
// on disk.
std::string dosPath(const std::string& cp437Name) {
    std::string dir, base;
    splitPath(cp437Name, dir, base);
    std::string fsDir = cp437ToUtf8(dir);
    DIR* d = opendir(fsDir.empty() ? "." : fsDir.c_str());
    if (d) {
        std::string found;
        while (dirent* e = readdir(d)) {
            std::string entry;
            if (!entryNameCp437(e->d_name, entry)) continue;
            // An exact match ends the search and beats a folded one found earlier; among folded
            // matches the first in directory order stays.
            if (entry == base) { found = e->d_name; break; }
            if (found.empty() && sameDosName(entry, base)) found = e->d_name;
        }
        closedir(d);
        if (!found.empty()) return fsDir + found;
    }
    // Nothing matched, so this is the path a new file will get.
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
        // This also hides the temporary files of writeFileAtomic, whose names begin with a dot.
        if (e->d_name[0] == '.') continue;
        struct stat st;
        // stat follows links, so a link to a regular file is listed too.
        if (stat((fsDir + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::string name;
        if (!entryNameCp437(e->d_name, name)) continue;
        if (matchPattern(pattern.c_str(), name.c_str())) names.push_back(name);
    }
    closedir(d);
    return names;
}

// An existing directory counts as success. Only the last level is created, so the parent must be
// there.
int makeDosDirectory(const std::string& cp437Name) {
    std::string path = dosPath(cp437Name);
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    return mkdir(path.c_str(), 0755) == 0 ? 0 : errno;
}

int writeFileAtomic(const std::string& cp437Name, const uint8_t* data, size_t size, size_t* written) {
    if (written) *written = 0;
    std::string target = dosPath(cp437Name);
    std::string dir, base;
    splitPath(target, dir, base);
    // The temporary file lies in the target's directory because rename can't cross file systems;
    // the process number keeps two running programs apart.
    std::string temp = dir + ".karvelo-" + std::to_string(getpid()) + "-" + base + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = writeFully(fd, data, size, -1, written);
    // The file that is replaced keeps its permissions (a private 0600 log
    // stays private); a new file gets 0644 less the umask.
    struct stat old;
    if (!err && stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && fchmod(fd, old.st_mode & 07777) != 0)
        err = errno;
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    if (!err && fsync(fd) != 0) err = errno;
    // The first error is the one reported; a close error counts only when nothing failed before.
    if (close(fd) != 0 && !err) err = errno;
    if (!err && rename(temp.c_str(), target.c_str()) != 0) err = errno;
    // The target is still the old file here. A failure of the directory sync further down is
    // different: by then the new contents are already in place.
    if (err) {
        unlink(temp.c_str());
        return err;
    }
    // The new name is on the disk only once the directory is synced; until
    // then a power cut can bring back the old file, so a failure is reported.
    return syncDirectory(dir);
}

// A file longer than maxBytes is cut without notice and still returns true; on failure out is
// empty.
bool readWholeFile(const std::string& cp437Name, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    int fd = open(dosPath(cp437Name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    uint8_t buffer[8192];
    while (out.size() < maxBytes) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A read error part-way is not the end of the file: a caller that
            // took the part read for the whole could save it over the rest.
            close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    // Whole chunks are read, so a limit of 10000 may collect 16384 bytes before this cut.
    if (out.size() > maxBytes) out.resize(maxBytes);
    close(fd);
    return true;
}

int createNewFile(const std::string& cp437Name) {
    std::string path = dosPath(cp437Name);
    // O_EXCL makes the test and the creation one step. As dosPath finds other spellings, an
    // existing "a.log" also makes "A.LOG" fail with EEXIST.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    close(fd);
    return 0;
}

int removeDosFile(const std::string& cp437Name) {
    return unlink(dosPath(cp437Name).c_str()) == 0 ? 0 : errno;
}

int renameDosFile(const std::string& fromCp437, const std::string& toCp437) {
    std::string from = dosPath(fromCp437);
    std::string to = dosPath(toCp437);
    struct stat fromStat, toStat;
    // lstat looks at a link itself, which is also what rename moves.
    if (lstat(from.c_str(), &fromStat) != 0) return errno;
    if (lstat(to.c_str(), &toStat) == 0) {
        // Renaming "a.log" to "A.LOG" resolves both names to the same entry, so an existing target
        // is an error only when it is another file.
        bool sameFile = fromStat.st_dev == toStat.st_dev && fromStat.st_ino == toStat.st_ino;
        if (!sameFile) return EEXIST;
        // Only the case changes: rename to the name as given.
        std::string dir, base;
        splitPath(toCp437, dir, base);
        to = cp437ToUtf8(dir) + cp437ToUtf8(base);
        if (to == from) return 0;
    }
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Unlike renameDosFile this overwrites an existing target. An error from the directory sync comes
// after the rename has taken effect.
int replaceDosFile(const std::string& fromCp437, const std::string& toCp437) {
    std::string to = dosPath(toCp437);
    if (rename(dosPath(fromCp437).c_str(), to.c_str()) != 0) return errno;
    std::string dir, base;
    splitPath(to, dir, base);
    return syncDirectory(dir);
}

bool sameDosFile(const std::string& aCp437, const std::string& bCp437) {
    std::string a = dosPath(aCp437);
    std::string b = dosPath(bCp437);
    struct stat sa, sb;
    bool haveA = stat(a.c_str(), &sa) == 0;
    bool haveB = stat(b.c_str(), &sb) == 0;
    // Device and inode decide, so two links to one file count as the same.
    if (haveA && haveB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // When neither exists, the resolved paths are compared; one existing file never equals a
    // missing one.
    return !haveA && !haveB && a == b;
}

bool isDirectory(const std::string& cp437Name) {
    struct stat st;
    return stat(dosPath(cp437Name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int openForUpdate(const std::string& cp437Name) {
    int fd = open(dosPath(cp437Name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // One int carries both results: a handle from 0 up, or the errno value negated.
    return fd >= 0 ? fd : -errno;
}

int writeAt(int handle, long long offset, const uint8_t* data, size_t size) {
    // A negative offset must stop here, since writeFully would take it as a write at the current
    // position.
    if (handle < 0 || offset < 0) return EBADF;
    return writeFully(handle, data, size, offset);
}

int readAt(int handle, long long offset, uint8_t* data, size_t size, size_t* got) {
    size_t done = 0;
    if (got) *got = 0;
    if (handle < 0 || offset < 0) return EBADF;
    while (done < size) {
        ssize_t n = pread(handle, data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // The end of the file is no error: the result is 0 and *got is less than size.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    // Set only on success; after a read error *got stays 0 although data may be partly filled.
    if (got) *got = done;
    return 0;
}

int truncateTo(int handle, long long size) {
    if (size < 0) return EINVAL;
    // A size beyond the present end extends the file with zero bytes.
    return ftruncate(handle, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int syncFile(int handle) { return fsync(handle) == 0 ? 0 : errno; }

int closeFile(int handle) { return close(handle) == 0 ? 0 : errno; }

// The budget is shared by all later writes and used up across them; 0 fails the next non-empty
// write, a negative n turns the hook off.
void setWriteFaultAfterBytes(long long n) { writeFaultBudget = n < 0 ? -1 : n; }

void setDirectorySyncFault(int err) { directorySyncFault = err; }
