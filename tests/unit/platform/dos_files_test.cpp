// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_files.h"

namespace {
// Runs the DOS-style file layer against a real directory, checking that names match in any case,
// that replacing a file either succeeds whole or leaves the old one, and that failures come back
// as errno values. Each test gets a fresh temporary directory, removed afterwards. Two encodings
// meet here: makeFile() and entries() handle the UTF-8 names on the disk, while in() and
// contentOf() pass code page 437 names to the code under test. The write and directory sync faults
// are settings that outlast a call, so a test that sets one has to clear it, and TearDown clears
// both again.
class DosFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array,
        // and dir is copied from it only afterwards.
        char pattern[] = "/tmp/karvelo-dosfiles-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir = pattern;
        setWriteFaultAfterBytes(-1);
    }
    void TearDown() override {
        setWriteFaultAfterBytes(-1);
        setDirectorySyncFault(0);
        // A test may have stopped while the directory was read-only, and then rm could not remove
        // the files in it.
        chmod(dir.c_str(), 0755);
        std::string command = "rm -rf '" + dir + "'";
        ASSERT_EQ(0, std::system(command.c_str()));
    }
    // Creates a file by its on-disk (UTF-8) name.
    void makeFile(const std::string& utf8Name, const std::string& content = "x") {
        FILE* f = std::fopen((dir + "/" + utf8Name).c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    // Plain joining works because the temporary path is ASCII, which reads the same in both
    // encodings.
    std::string in(const char* cp437Name) const { return dir + "/" + cp437Name; }
    std::string contentOf(const std::string& cp437Name) {
        std::vector<uint8_t> bytes;
        // The marker keeps a missing file apart from an empty one, which gives "".
        if (!readWholeFile(cp437Name, bytes)) return "<missing>";
        return std::string(bytes.begin(), bytes.end());
    }
    // Reads the raw names without the layer under test, hidden ones included, so a leftover
    // temporary file shows. Sorted because readdir promises no order.
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string dir;
};

TEST_F(DosFiles, LookupIgnoresCaseIncludingFinnishLetters) {
    makeFile("Kevät93.kvl", "spring");
    // The result is the spelling found on the disk, in UTF-8, not the one asked for.
    EXPECT_EQ(dir + "/Kevät93.kvl", dosPath(in("KEVÄT93.KVL"_cp)));
    EXPECT_TRUE(dosFileExists(in("kevät93.KVL"_cp)));
    EXPECT_EQ("spring", contentOf(in("KEVÄT93.kvl"_cp)));
    // Folding pairs ä with Ä, but a plain A does not stand for either.
    EXPECT_FALSE(dosFileExists(in("KEVAT93.KVL")));
}

TEST_F(DosFiles, ExactNamePreferredAndNewNamesAsGiven) {
    makeFile("log.kvl", "lower");
    makeFile("LOG.KVL", "upper");
    // With both spellings present, the exact one must win over a match that differs in case. This
    // needs a file system that tells case apart.
    EXPECT_EQ("upper", contentOf(in("LOG.KVL")));
    EXPECT_EQ("lower", contentOf(in("log.kvl")));
    // With nothing to match, the name keeps the case it was given, ready for creating the file.
    EXPECT_EQ(dir + "/Syksy.KVL", dosPath(in("Syksy.KVL")));
    EXPECT_EQ(dir + "/Härmä.KVL", dosPath(in("Härmä.KVL"_cp)));  // UTF-8 on disk
}

TEST_F(DosFiles, PatternsMatchPlainFilesInAnyCase) {
    makeFile("a.kvl");
    makeFile("B.KVL");
    makeFile("Jää.Kvl");
    makeFile(".hidden.kvl");
    makeFile("a.kvlx");
    makeFile("kvl");
    // Its name fits the pattern, but directories are not listed; neither is the hidden file above.
    mkdir((dir + "/d.kvl").c_str(), 0755);
    makeFile("logs.001");
    makeFile("LOGS.012");
    makeFile("LOGS.1");
    makeFile("LOGS.0001");
    makeFile("OTHER.001");
    std::vector<std::string> kvl = listDosFiles(dir, "*.KVL");
    std::sort(kvl.begin(), kvl.end());
    std::vector<std::string> expected = {"B.KVL", "Jää.Kvl"_cp, "a.kvl"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, kvl);
    // A slash at the end of the directory is accepted. Each ? stands for exactly one character, so
    // LOGS.1 is too short and LOGS.0001 too long.
    std::vector<std::string> logs = listDosFiles(dir + "/", "LOGS.0??");
    std::sort(logs.begin(), logs.end());
    EXPECT_EQ((std::vector<std::string>{"LOGS.012", "logs.001"}), logs);
}

TEST_F(DosFiles, NamesCodePage437CannotHoldAreLeftOut) {
    // If the euro sign were merely dropped, this name would turn into A.KVL: the list would show
    // that name twice, and a lookup could open the wrong file.
    makeFile("A€.KVL");
    makeFile("A.KVL", "plain");
    EXPECT_EQ((std::vector<std::string>{"A.KVL"}), listDosFiles(dir, "*.KVL"));
    EXPECT_EQ("plain", contentOf(in("a.kvl")));
}

TEST_F(DosFiles, AtomicWriteCreatesAndReplaces) {
    const uint8_t first[] = {'o', 'n', 'e'};
    const uint8_t second[] = {'t', 'w', 'o', '!'};
    ASSERT_EQ(0, writeFileAtomic(in("KARVELO.CFG"), first, sizeof first));
    EXPECT_EQ("one", contentOf(in("KARVELO.CFG")));
    ASSERT_EQ(0, writeFileAtomic(in("karvelo.cfg"), second, sizeof second));  // the existing file
    EXPECT_EQ("two!", contentOf(in("KARVELO.CFG")));
    // One entry shows that the second write, asked for in lower case, replaced the file under its
    // old name and left no temporary behind.
    EXPECT_EQ((std::vector<std::string>{"KARVELO.CFG"}), entries());
}

TEST_F(DosFiles, FailedAtomicWriteLeavesTheOldFileWhole) {
    makeFile("TEST.KVL", "old contents");
    std::vector<uint8_t> data(10000, 'n');
    // The write gets 3000 of its 10000 bytes out and then meets a full disk.
    setWriteFaultAfterBytes(3000);
    EXPECT_EQ(ENOSPC, writeFileAtomic(in("TEST.KVL"), data.data(), data.size()));
    setWriteFaultAfterBytes(-1);
    EXPECT_EQ("old contents", contentOf(in("TEST.KVL")));
    EXPECT_EQ((std::vector<std::string>{"TEST.KVL"}), entries());  // no temporary left
}

TEST_F(DosFiles, AtomicWriteIntoReadOnlyDirectoryFails) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    makeFile("TEST.KVL", "old");
    // The old file itself stays writable; what is refused is making a new entry in the directory,
    // which an atomic replacement needs.
    chmod(dir.c_str(), 0555);
    const uint8_t data[] = {'n', 'e', 'w'};
    EXPECT_EQ(EACCES, writeFileAtomic(in("TEST.KVL"), data, sizeof data));
    chmod(dir.c_str(), 0755);
    EXPECT_EQ("old", contentOf(in("TEST.KVL")));
}

TEST_F(DosFiles, AtomicWriteKeepsTheModeOfTheFileItReplaces) {
    const uint8_t data[] = {'n', 'e', 'w'};
    for (mode_t mode : {0600, 0640, 0660, 0755}) {
        SCOPED_TRACE(mode);
        makeFile("LOG.KVL", "old");
        // Set explicitly, since the mode makeFile() gives depends on the umask. The replacement is
        // a new file, so the old mode has to be carried over to it.
        ASSERT_EQ(0, chmod((dir + "/LOG.KVL").c_str(), mode));
        ASSERT_EQ(0, writeFileAtomic(in("log.kvl"), data, sizeof data));
        struct stat st;
        ASSERT_EQ(0, stat((dir + "/LOG.KVL").c_str(), &st));
        // The mask removes the file type bits and leaves the permission and special bits.
        EXPECT_EQ(mode, st.st_mode & 07777);
        EXPECT_EQ("new", contentOf(in("LOG.KVL")));
        // Removed so that the next round starts from a new file.
        ASSERT_EQ(0, unlink((dir + "/LOG.KVL").c_str()));
    }
}

TEST_F(DosFiles, AtomicWriteGivesANewFileTheUsualMode) {
    // Fixes the umask so the result does not depend on who runs the test: 0666 without 022 is
    // 0644.
    mode_t mask = umask(022);
    const uint8_t data[] = {'x'};
    ASSERT_EQ(0, writeFileAtomic(in("NEW.KVL"), data, sizeof data));
    umask(mask);
    struct stat st;
    ASSERT_EQ(0, stat((dir + "/NEW.KVL").c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 07777);
}

// The rename is done but not yet on the disk: the caller must hear of it.
TEST_F(DosFiles, FailedDirectorySyncIsReported) {
    makeFile("TEST.KVL", "old");
    const uint8_t data[] = {'n', 'e', 'w'};
    setDirectorySyncFault(EIO);
    EXPECT_EQ(EIO, writeFileAtomic(in("TEST.KVL"), data, sizeof data));
    setDirectorySyncFault(0);
    // The error does not mean that the old contents remain: the new ones are already in place, and
    // a repeated write succeeds once the fault is gone.
    EXPECT_EQ("new", contentOf(in("TEST.KVL")));
    EXPECT_EQ((std::vector<std::string>{"TEST.KVL"}), entries());
    EXPECT_EQ(0, writeFileAtomic(in("TEST.KVL"), data, sizeof data));
}

TEST_F(DosFiles, CreateOnlyIfNew) {
    EXPECT_EQ(0, createNewFile(in("$KARVELO.TMP")));
    EXPECT_EQ(EEXIST, createNewFile(in("$KARVELO.TMP")));
    // A name that differs only in case counts as taken.
    EXPECT_EQ(EEXIST, createNewFile(in("$karvelo.tmp")));
    EXPECT_EQ("", contentOf(in("$KARVELO.TMP")));
}

TEST_F(DosFiles, RemoveRenameAndDirectories) {
    makeFile("OLD.KVL", "data");
    makeFile("TAKEN.KVL", "keep");
    // Renaming refuses an existing target in any case instead of replacing it as plain rename()
    // would.
    EXPECT_EQ(EEXIST, renameDosFile(in("old.kvl"), in("taken.KVL")));
    EXPECT_EQ("keep", contentOf(in("TAKEN.KVL")));
    EXPECT_EQ(0, renameDosFile(in("old.kvl"), in("NEW.KVL")));
    EXPECT_EQ("data", contentOf(in("NEW.KVL")));
    EXPECT_FALSE(dosFileExists(in("OLD.KVL")));
    // Looking up the new name in any case finds the source itself, which must not count as a taken
    // target.
    EXPECT_EQ(0, renameDosFile(in("NEW.KVL"), in("New.kvl")));  // only the case
    EXPECT_EQ((std::vector<std::string>{"New.kvl", "TAKEN.KVL"}), entries());
    EXPECT_EQ(ENOENT, renameDosFile(in("NONE.KVL"), in("X.KVL")));
    EXPECT_EQ(0, removeDosFile(in("taken.kvl")));
    EXPECT_EQ(ENOENT, removeDosFile(in("TAKEN.KVL")));
    mkdir((dir + "/Sub").c_str(), 0755);
    EXPECT_TRUE(isDirectory(in("SUB")));
    EXPECT_FALSE(isDirectory(in("New.kvl")));
    EXPECT_FALSE(dosFileExists(in("SUB")));
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(readWholeFile(in("SUB"), bytes));
}

TEST_F(DosFiles, UpdateInPlace) {
    int h = openForUpdate(in("$KARVELO.TMP"));
    ASSERT_GE(h, 0);
    const uint8_t head[] = {'H', 'E', 'A', 'D'};
    const uint8_t rec[] = {'r', 'e', 'c'};
    EXPECT_EQ(0, writeAt(h, 0, head, sizeof head));
    // Starts past the end at 4, so bytes 4 to 9 become zeros and the file is 10 + 3 = 13 bytes
    // long.
    EXPECT_EQ(0, writeAt(h, 10, rec, sizeof rec));
    EXPECT_EQ(0, writeAt(h, 1, rec, 1));
    EXPECT_EQ(0, syncFile(h));
    uint8_t back[16];
    size_t got = 0;
    // Asking for 16 bytes when there are 13 is no error; the count tells how many came.
    EXPECT_EQ(0, readAt(h, 0, back, sizeof back, &got));
    EXPECT_EQ(13u, got);
    // The length is given because the text contains zeros and would otherwise end at the first
    // one.
    EXPECT_EQ(std::string("HrAD\0\0\0\0\0\0rec", 13), std::string(back, back + got));
    EXPECT_EQ(0, truncateTo(h, 4));
    EXPECT_EQ(0, closeFile(h));
    EXPECT_EQ("HrAD", contentOf(in("$karvelo.tmp")));
}

TEST_F(DosFiles, UpdateInPlaceHonoursTheFaultHook) {
    int h = openForUpdate(in("F.TMP"));
    ASSERT_GE(h, 0);
    const uint8_t data[] = {'1', '2', '3', '4', '5'};
    // The allowance of 7 runs across calls: the first write uses 5, the second gets 2 out before
    // it fails, and the third has none left. What was written before the failure stays in the
    // file.
    setWriteFaultAfterBytes(7);
    EXPECT_EQ(0, writeAt(h, 0, data, sizeof data));
    EXPECT_EQ(ENOSPC, writeAt(h, 5, data, sizeof data));  // two bytes go, then the disk is full
    EXPECT_EQ(ENOSPC, writeAt(h, 0, data, 1));
    setWriteFaultAfterBytes(-1);
    closeFile(h);
    EXPECT_EQ("1234512", contentOf(in("F.TMP")));
}

TEST_F(DosFiles, ReadWholeFileStopsAtTheLimit) {
    makeFile("BIG.DAT", std::string(20000, 'b'));
    std::vector<uint8_t> bytes;
    // Reaching the limit is a success with the first 100 bytes, not a failure.
    ASSERT_TRUE(readWholeFile(in("BIG.DAT"), bytes, 100));
    EXPECT_EQ(100u, bytes.size());
    EXPECT_FALSE(readWholeFile(in("NONE.DAT"), bytes));
}
}  // namespace

// /proc/self/mem is a regular file whose first read fails (EIO): a read error
// must not pass for the end of a short file.
TEST(DosFilesReadError, ReadFailingPartWayIsAFailure) {
    // Filled beforehand, so the empty result shows that a failed read clears what the caller had.
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(readWholeFile("/proc/self/mem", bytes));
    EXPECT_TRUE(bytes.empty());
}
