// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/dos_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "files/files_test_support.h"
#include "files/log_file_format.h"
#include "platform/cp437.h"

using namespace files_test;

namespace {
// Checks how a log name becomes a short file name, against files really present in a temporary
// directory. make() runs makeDosFileName and returns its buffer. A derived name is created on disk
// at once, so one call changes what the next one gets, even within a single test. The last tests
// check hasNumericTail and the bytes written by encodeLogPreamble, which need no directory.
class DosFileName : public FilesDirTest {
protected:
    std::string make(const char* name, const char* dir = "") {
        // Prefilled, so that a success that wrote nothing shows up as "junk" in the comparison.
        char out[128] = "junk";
        if (!makeDosFileName(name, dir, out)) return "<none>";
        return out;
    }
};

TEST_F(DosFileName, DerivesStemsFromTheName) {
    struct Case { const char* name; const char* file; };
    const Case cases[] = {
        {"Kisa 12.3.1992", "Kisa_92.KVL"},
        {"SM CW-osakilpailu 1993", "SM_CW93.KVL"},
        {"Syysottelu SSB", "SyySB.KVL"},
        {"syysottelu ssb", "syySBA.KVL"},  // SyySB.KVL is taken, whatever the case
        {"Cwkisa Lahti", "CwkCW.KVL"},  // "CW" in any case
        {"TEST", "TEST.KVL"},           // usable as it stands
        {"ABCDEFGH", "ABCDEFGH.KVL"},
        {"ABCDEFGHI", "ABCDE.KVL"},     // nine characters: derived
        {"A.B", "A_B.KVL"},
        {"a?b*c", "a_b_c.KVL"},
        {"x/y", "x_y.KVL"},             // never a directory separator
    };
    // The names share one directory, so their order matters: the fourth gets its A suffix only
    // because the third has already created SyySB.KVL.
    for (const Case& c : cases) EXPECT_EQ(make(c.name), c.file) << c.name;
    EXPECT_EQ(make("Kevät 1993"_cp), std::string("Kevät93.KVL"_cp));
    EXPECT_TRUE(exists("Kevät93.KVL"));  // UTF-8 on disk
}

TEST_F(DosFileName, ReservesDerivedNamesAndTriesSuffixes) {
    EXPECT_EQ(make("Kisa 12.3.1992"), "Kisa_92.KVL");
    EXPECT_TRUE(exists("Kisa_92.KVL"));  // reserved, empty
    EXPECT_EQ(readBytes("Kisa_92.KVL").size(), 0u);
    EXPECT_EQ(make("Kisa 1.1.1992"), "Kisa_92A.KVL");
}

TEST_F(DosFileName, ShortNameIsNotReserved) {
    EXPECT_EQ(make("TEST"), "TEST.KVL");
    EXPECT_FALSE(exists("TEST.KVL"));
}

TEST_F(DosFileName, ShortNameOfAnExistingFileIsDerivedInstead) {
    writeBytes("TEST.KVL", {1, 2, 3});
    EXPECT_EQ(make("TEST"), "TESTA.KVL");
    EXPECT_EQ(readBytes("TEST.KVL").size(), 3u);  // untouched
    writeBytes("other.kvl", {1});
    EXPECT_EQ(make("OTHER"), "OTHERA.KVL");  // found whatever its case
}

TEST_F(DosFileName, GivesUpAfterTwentySevenCandidates) {
    writeBytes("Kisa_92.KVL", {});
    // With the plain stem this makes 1 + 26 = 27 taken names, so no candidate is left.
    for (char c = 'A'; c <= 'Z'; ++c) writeBytes(std::string("Kisa_92") + c + ".KVL", {});
    EXPECT_EQ(make("Kisa 12.3.1992"), "<none>");
}

TEST_F(DosFileName, UsesTheDirectory) {
    std::filesystem::create_directory("sub");
    EXPECT_EQ(make("Kisa 12.3.1992", "sub/"), "sub/Kisa_92.KVL");
    EXPECT_TRUE(exists("sub/Kisa_92.KVL"));
}

TEST_F(DosFileName, EmptyNameNeverGivesAHiddenFile) {
    // The stem is empty and a bare ".KVL" would be hidden on Unix, so the suffix letter has to
    // supply the name.
    EXPECT_EQ(make(""), "A.KVL");
}

TEST(NumericTail, Cases) {
    struct Case { const char* name; bool tail; };
    const Case cases[] = {
        {"Syysottelu 12.9.1992", true}, {"Kevätkisa 1993", true}, {"Kisa 1-2", true},
        {"Kisa ", true},  // an empty tail after the last space counts
        {"Kisa", false}, {"", false}, {" 1993", false}, {"Kisa 1993b", false},
        {"Kisa 1993 CW", false},
    };
    // Only the part after the last space is judged, so "Kisa 1993 CW" fails on "CW". " 1993" fails
    // although its tail is digits, because nothing precedes the space.
    for (const Case& c : cases) EXPECT_EQ(hasNumericTail(c.name), c.tail) << c.name;
}

TEST(LogPreamble, HeaderNameAndMark) {
    uint8_t out[LOG_PREAMBLE_SIZE];
    encodeLogPreamble("Kisa 12.3.1992", out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 21), "Karvelo lokitiedosto:");
    EXPECT_EQ(out[21], 0x0A);
    EXPECT_EQ(out[22], 0x0D);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 23)), "Kisa 12.3.1992");
    // The 14 characters fill bytes 23 to 36; the rest of the name field, 37 to 86, must be zero.
    for (int i = 23 + 14; i < 87; ++i) EXPECT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[87], 0x1A);
}

TEST(LogPreamble, LongNameIsCutTo63) {
    std::string name(80, 'x');
    uint8_t out[LOG_PREAMBLE_SIZE];
    encodeLogPreamble(name.c_str(), out);
    // The 63 characters fill bytes 23 to 85, which leaves byte 86 for the terminating zero before
    // the mark.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 23)), std::string(63, 'x'));
    EXPECT_EQ(out[86], 0);
    EXPECT_EQ(out[87], 0x1A);
}
}  // namespace
