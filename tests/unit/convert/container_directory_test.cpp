// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "convert/container_directory.h"
#include "convert/convert_test_support.h"

using namespace convert_test;

namespace {
// Checks how the directory of an old container is decoded, first from bytes in memory and then
// from files in the working directory. The in-memory tests build entries with entryBytes, damage
// or shorten them, and pass them to parseContainerDirectory. The file tests write LOGS.FS and let
// readContainerDirectory fill gConvert, which findContainerEntry then searches. gConvert is shared
// by the file tests, so their fixture resets it before and after each one.
struct ParseCase {
    const char* what;
    std::vector<uint8_t> bytes;
    // 0 for a regular end, 20 when the long name is damaged or cut short, 21 when the file name
    // is.
    int error;
    // Any error makes this 0, even when whole entries came before the damage.
    int count;
};

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) append(out, p);
    return out;
}

// Takes the vector by value, so the caller's entry stays intact for the next case. The index is
// not checked: at must lie inside v. In one entry, bytes 0 to 31 are the long name and 32 to 95
// the file name.
std::vector<uint8_t> withByte(std::vector<uint8_t> v, size_t at, uint8_t b) {
    v[at] = b;
    return v;
}

// Also works on a copy. The size should not exceed the vector's, since resize would then pad with
// zeros instead of cutting.
std::vector<uint8_t> cut(std::vector<uint8_t> v, size_t size) {
    v.resize(size);
    return v;
}
}  // namespace

TEST(ContainerDirectoryParse, EndsAndErrors) {
    const auto one = entryBytes("Syysottelu 12.9.1992", "LOGS.000");
    const auto two = entryBytes("Kevät 1993", "LOGS.001");
    // 0xFF ends the directory only as the first byte of an entry; inside a field it is damage,
    // even in the zero padding after the name. Cutting at 32 leaves the long name whole and no
    // byte of the file name, hence error 21 and not 20.
    const ParseCase cases[] = {
        {"empty file", {}, 0, 0},
        {"0xFF first", {0xFF, 1, 2}, 0, 0},
        {"one entry, end of file", one, 0, 1},
        {"two entries", concat({one, two}), 0, 2},
        {"0xFF at the next entry ends it", concat({one, {0xFF}, two}), 0, 1},
        {"0xFF in a long name", concat({one, withByte(two, 5, 0xFF)}), 20, 0},
        {"0xFF in long-name padding", withByte(one, 31, 0xFF), 20, 0},
        {"end of file in a long name", cut(one, 10), 20, 0},
        {"0xFF in a file name", withByte(one, 32, 0xFF), 21, 0},
        {"0xFF at the end of the file-name field", withByte(one, 95, 0xFF), 21, 0},
        {"end of file in a file name", cut(one, 40), 21, 0},
        {"end of file right after the long name", cut(one, 32), 21, 0},
    };
    for (const ParseCase& c : cases) {
        ContainerEntry entries[MAX_CONTAINER_ENTRIES];
        DirectoryParse p = parseContainerDirectory(c.bytes.data(), c.bytes.size(), entries,
                                                   MAX_CONTAINER_ENTRIES);
        EXPECT_EQ(c.error, p.error) << c.what;
        EXPECT_EQ(c.count, p.count) << c.what;
        // No case has more than two entries, so the flag must stay false, on errors too.
        EXPECT_FALSE(p.truncated) << c.what;
    }
}

TEST(ContainerDirectoryParse, KeepsNamesAndTerminatesFullFields) {
    std::vector<uint8_t> bytes = entryBytes("Kevät 1993", "LOGS.001");
    std::vector<uint8_t> full(CONTAINER_ENTRY_SIZE, 'A');  // no terminator anywhere
    append(bytes, full);
    ContainerEntry entries[MAX_CONTAINER_ENTRIES];
    DirectoryParse p = parseContainerDirectory(bytes.data(), bytes.size(), entries, MAX_CONTAINER_ENTRIES);
    ASSERT_EQ(2, p.count);
    EXPECT_STREQ("Kevät 1993", entries[0].longName);
    EXPECT_STREQ("LOGS.001", entries[0].fileName);
    // A field with no zero in it gives up its last byte to the terminator: 32 bytes keep 31
    // characters and 64 keep 63.
    EXPECT_EQ(31u, std::strlen(entries[1].longName));
    EXPECT_EQ(63u, std::strlen(entries[1].fileName));
}

TEST(ContainerDirectoryParse, KeepsTheFirst32OfALongerDirectory) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 40; ++i) append(bytes, entryBytes("Log " + std::to_string(i), "LOGS.0" + std::to_string(i)));
    ContainerEntry entries[MAX_CONTAINER_ENTRIES];
    DirectoryParse p = parseContainerDirectory(bytes.data(), bytes.size(), entries, MAX_CONTAINER_ENTRIES);
    EXPECT_EQ(0, p.error);
    EXPECT_EQ(32, p.count);
    EXPECT_TRUE(p.truncated);
    EXPECT_STREQ("Log 31", entries[31].longName);

    // The input now ends where a 33rd entry would begin, so truncated must depend on further
    // entries and not on the array being full.
    bytes.resize(32 * CONTAINER_ENTRY_SIZE);  // exactly full: not truncated
    p = parseContainerDirectory(bytes.data(), bytes.size(), entries, MAX_CONTAINER_ENTRIES);
    EXPECT_EQ(32, p.count);
    EXPECT_FALSE(p.truncated);
}

TEST(ContainerNames, UpperCaseAndDirectoryFile) {
    EXPECT_EQ("LOGS", upperCaseContainerName("logs"));
    // Only the part after the last slash is upper-cased, because the directory may be
    // case-sensitive.
    EXPECT_EQ("old/KISAT92", upperCaseContainerName("old/kisat92"));
    EXPECT_EQ("LOGS.FS", directoryFileName("LOGS"));
    EXPECT_EQ("OLD.DIR", directoryFileName("OLD.DIR"));
    // The dot in "a.b" belongs to a directory and does not count as an extension, so .FS is still
    // added.
    EXPECT_EQ("../a.b/LOGS.FS", directoryFileName("../a.b/LOGS"));
    // The slash is kept, so a file name can be appended directly; a bare name gives an empty
    // string.
    EXPECT_EQ("../a.b/", containerDirectory("../a.b/LOGS"));
    EXPECT_EQ("", containerDirectory("LOGS"));
}

// Derived only to give the file tests a suite name of their own.
class ContainerDirectoryFiles : public ConvertDirTest {};

TEST_F(ContainerDirectoryFiles, FindsOldLogFilesInAnyCaseSortedByName) {
    for (const char* n : {"LOGS.002", "logs.000", "Logs.001", "LOGS.FS", "LOGS.0123", "LOGS.100",
                          "LOGSX.000", ".LOGS.003", "OTHER.000"})
        writeBytes(n, {1});
    // A directory with a fitting name must not be taken for a log file.
    std::filesystem::create_directory("LOGS.004");
    // Plain byte order would put LOGS.002 first, as capitals sort before small letters; the
    // expected order ignores case.
    EXPECT_EQ((std::vector<std::string>{"logs.000", "Logs.001", "LOGS.002"}), oldLogFiles("LOGS"));
    EXPECT_EQ(3, countOldLogFiles("LOGS"));
    EXPECT_EQ(0, countOldLogFiles("NONE"));
}

TEST_F(ContainerDirectoryFiles, ReadsTheDirectoryAndMatchesNamesIgnoringCase) {
    // The second entry matches the name looked up below exactly and the first only when case is
    // ignored, which shows that position decides and not the closer match.
    std::vector<uint8_t> fs = entryBytes("Syysottelu 12.9.1992", "logs.003");
    append(fs, entryBytes("Toinen", "LOGS.003"));
    writeBytes("LOGS.FS", fs);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(readContainerDirectory("LOGS"));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(2, gConvert.entryCount);
    EXPECT_EQ("LOGS", gConvert.containerName);
    const ContainerEntry* e = findContainerEntry("LOGS.003");
    ASSERT_NE(nullptr, e);
    EXPECT_STREQ("Syysottelu 12.9.1992", e->longName);  // the first match wins
    EXPECT_EQ(nullptr, findContainerEntry("LOGS.004"));
}

TEST_F(ContainerDirectoryFiles, ReportsMissingAndDamagedDirectories) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(readContainerDirectory("LOGS"));
    EXPECT_EQ("Tiedostojärjestelmän lataus ei onnistunut!\n", testing::internal::GetCapturedStdout());

    std::vector<uint8_t> fs = entryBytes("Eka", "LOGS.000");
    // Byte 40 is the first padding byte after the eight characters of "LOGS.001" (32 + 8), so the
    // file name is damaged and the number is 21.
    append(fs, withByte(entryBytes("Toka", "LOGS.001"), 40, 0xFF));
    writeBytes("LOGS.FS", fs);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(readContainerDirectory("LOGS"));
    EXPECT_EQ("Tiedostojärjestelmän luku ei onnistunut\ntäydellisesti!  (virhe nro 21)\n",
              testing::internal::GetCapturedStdout());
    // The first entry was whole, but a damaged directory leaves none behind.
    EXPECT_EQ(0, gConvert.entryCount);
    EXPECT_EQ(nullptr, findContainerEntry("LOGS.000"));
}

TEST_F(ContainerDirectoryFiles, WarnsAboutALongerDirectoryAndKeepsItsHead) {
    std::vector<uint8_t> fs;
    for (int i = 0; i < 33; ++i) append(fs, entryBytes("Log " + std::to_string(i), "LOGS." + std::to_string(100 + i)));
    writeBytes("LOGS.FS", fs);
    testing::internal::CaptureStdout();
    // One entry too many gives a warning, not a failure: the first 32 are still usable.
    EXPECT_TRUE(readContainerDirectory("LOGS"));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("32"));
    EXPECT_EQ(32, gConvert.entryCount);
}
