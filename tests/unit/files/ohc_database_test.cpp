// SPDX-License-Identifier: GPL-3.0-or-later
// The OHC database: DATABASE.OHC lines read and written, the order, loading,
// merging logs (DATABASE.UPD), destroying, and the lookups of the entry
// editor and Check Partial. Each test runs in an empty working directory.
#include "app/main_menu.h"
#include "files/ohc_database.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/check_partial.h"
#include "app/database_menu.h"
#include "app/entry_editor.h"
#include "files/files_test_support.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"

using namespace files_test;

namespace {
// The choice of contest decides what an update may store: with municipality numbers the received
// number goes into the entry, with serial numbers only the weight changes.
constexpr int KUNTAKILPAILU = 0;  // municipality numbers
constexpr int SYYSOTTELU = 2;     // serial numbers

std::string readText(const char* name) {
    std::vector<uint8_t> b = readBytes(name);
    return std::string(b.begin(), b.end());
}
void writeText(const char* name, const std::string& text) { writeBytes(name, std::vector<uint8_t>(text.begin(), text.end())); }

OhcEntry entry(const char* call, int number, int weight) {
    // The entry is zeroed first because the call is copied without its terminator; dbEntries reads
    // the call as a C string and depends on the zeros behind it. Weight is narrowed to one byte,
    // so callers keep it within 0 to 255.
    OhcEntry e{};
    std::memcpy(e.call, call, strnlen(call, OHC_CALL_MAX));
    e.number = static_cast<int16_t>(number);
    e.weight = static_cast<uint8_t>(weight);
    return e;
}

// "CALL NUMBER WEIGHT" of every entry in memory, in order.
std::vector<std::string> dbEntries() {
    std::vector<std::string> out;
    for (int i = 0; i < gOhc.ohcCount; ++i) {
        const OhcEntry& e = gOhc.ohcDatabase[i];
        // Numbers appear without leading zeros here, unlike in the file: 007 in DATABASE.OHC is 7
        // in these strings.
        out.push_back(std::string(e.call) + " " + std::to_string(e.number) + " " + std::to_string(e.weight));
    }
    return out;
}

// Fixture for the tests that touch the database in memory. Most of them follow one path: loadText
// puts a file on disk and loads it, setLog replaces the contacts, updateOhcFromLog merges them,
// and dbEntries and readText show the result in memory and on disk. Answers to questions and
// message boxes must be queued as keys before the call that asks.
class OhcDatabaseTest : public FilesStateTest {
protected:
    void SetUp() override {
        FilesStateTest::SetUp();
        resetOhcDatabase();
        resetEditor();
        resetMenus();
        gRules.selectedContest = KUNTAKILPAILU;
        gSettings.leadingZeros = 1;
        // This name is what an update writes to DATABASE.UPD. A second merge under the same name
        // asks a question first, so tests that merge twice change it in between.
        std::snprintf(gLogFile.currentLogName, sizeof gLogFile.currentLogName, "Kunta 1992");
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT may leave the write fault on, and later tests would
        // then fail to write their files.
        setWriteFaultAfterBytes(-1);
        resetOhcDatabase();
        FilesStateTest::TearDown();
    }
    // The log in memory: one contact per (call, received number).
    void setLog(const std::vector<std::pair<const char*, int>>& contacts) {
        int i = 0;
        for (const auto& [call, number] : contacts) {
            // The index is raised here, so the line below takes contact(1) for row 0. The contact
            // only supplies the other fields; call and number are overwritten afterwards, and the
            // call is cleared first so nothing of the longer one remains.
            QsoRecord& r = recordAt(i++);
            r = contact(i);
            std::memset(r.call, 0, sizeof r.call);
            std::strncpy(r.call, call, 10);
            r.numberRcvd = static_cast<int16_t>(number);
        }
        gLog.count = i;
        // A waiting last row is left out when the log is saved, so the flag is cleared to make
        // every contact of the list count.
        gLog.lastRowWaiting = false;
    }
    void loadText(const std::string& text) {
        writeText(OHC_FILE_NAME, text);
        loadOhcDatabase(1);
    }
};

// ---- Lines of DATABASE.OHC -------------------------------------------------

struct LineCase {
    const char* line;
    bool taken;
    const char* call;
    int number;
    int weight;
    // Tells the two ways of not taking a line apart: a line with fewer than three readable values
    // is skipped and counts 0, a complete line with a value or length that is not accepted counts
    // 1.
    int refused;
};

class OhcLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(OhcLineTest, IsReadAsScanfWouldWithTheValuesChecked) {
    const LineCase& c = GetParam();
    std::string text = c.line;
    // Room for two entries while a case gives at most one, so the capacity never decides the
    // outcome.
    OhcEntry out[2];
    OhcDecodeReport report;
    int n = decodeOhcText(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out, 0, 2, report);
    EXPECT_EQ(n, c.taken ? 1 : 0);
    EXPECT_EQ(report.refused, c.refused);
    if (n == 1) {
        EXPECT_STREQ(out[0].call, c.call);
        EXPECT_EQ(out[0].number, c.number);
        EXPECT_EQ(out[0].weight, c.weight);
    }
}

// Out-of-range values are treated in two ways: a weight is pulled into 1 to 255 and the line is
// kept, but a bad number or an overlong call refuses the whole line. The two-value and blank lines
// have 0 in the last column because they are skipped without being reported.
INSTANTIATE_TEST_SUITE_P(
    Lines, OhcLineTest,
    ::testing::Values(LineCase{"OH1AA      091 3\n", true, "OH1AA", 91, 3, 0},
                      LineCase{"OH1AA      091 3\r\n", true, "OH1AA", 91, 3, 0},   // DOS line end
                      LineCase{"  oh2bb 5   17", true, "oh2bb", 5, 17, 0},         // no line feed at the end
                      LineCase{"OH2BB 0913 3\n", false, "", 0, 0, 1},             // four digits
                      LineCase{"OH2BB 005 300\n", true, "OH2BB", 5, 255, 0},       // weight held to 255
                      LineCase{"OH2BB 005 0\n", true, "OH2BB", 5, 1, 0},           // and to at least 1
                      LineCase{"OH1AA 091\n", false, "", 0, 0, 0},                 // two values: skipped
                      LineCase{"OH1AA XYZ 3\n", false, "", 0, 0, 0},
                      LineCase{"   \n\n", false, "", 0, 0, 0},
                      LineCase{"OH123456789 091 3\n", false, "", 0, 0, 1},         // call of 11
                      LineCase{"OH1AA -05 3\n", false, "", 0, 0, 1},               // number below 0
                      LineCase{"OH1AA      091 3                \n", false, "", 0, 0, 1}));  // 32 characters

TEST(OhcLines, ALineEndsAtANulByte) {
    const char text[] = "OH1AA\0 091 3\nOH2BB 002 2\n";
    OhcEntry out[2];
    OhcDecodeReport report;
    // The size is passed as sizeof minus 1, because strlen would stop at the NUL inside the text.
    // The first line then holds only a call and is skipped without a report, and reading goes on
    // at the next line.
    EXPECT_EQ(decodeOhcText(reinterpret_cast<const uint8_t*>(text), sizeof text - 1, out, 0, 2, report), 1);
    EXPECT_STREQ(out[0].call, "OH2BB");
}

TEST(OhcLines, AnEntryIsWrittenBackAsTheSameLine) {
    char line[40];
    formatOhcLine(entry("OH1AA", 91, 3), line, sizeof line);
    // The call is padded to 10 characters, the number always has three digits and the weight is
    // not padded. A call of 10 characters still gets its separating space, without which it would
    // run into the number.
    EXPECT_STREQ(line, "OH1AA      091 3\n");
    formatOhcLine(entry("OH2ABCDEFG", 0, 255), line, sizeof line);
    EXPECT_STREQ(line, "OH2ABCDEFG 000 255\n");
}

TEST(OhcLines, LinesPastTheCapacityAreCountedAsDropped) {
    std::string text;
    // Each of the 930 lines is valid, so the two beyond 928 are counted as dropped, not as
    // refused. That difference matters later: dropped lines block updates, refused ones do not.
    for (int i = 0; i < OHC_MAX_ENTRIES + 2; ++i) text += "OH" + std::to_string(i) + "A 001 1\n";
    std::vector<OhcEntry> out(OHC_MAX_ENTRIES);
    OhcDecodeReport report;
    int n = decodeOhcText(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out.data(), 0,
                          OHC_MAX_ENTRIES, report);
    EXPECT_EQ(OHC_MAX_ENTRIES, 928);
    EXPECT_EQ(n, OHC_MAX_ENTRIES);
    EXPECT_EQ(report.dropped, 2);
}

// ---- Order ------------------------------------------------------------------

TEST_F(OhcDatabaseTest, OrderSkipsThePrefixFoldsCaseAndPutsTheHeaviestFirst) {
    gOhc.ohcDatabase[0] = entry("OH3AA", 1, 1);
    gOhc.ohcDatabase[1] = entry("OG2AA", 2, 1);
    gOhc.ohcDatabase[2] = entry("oh2aa", 3, 7);
    gOhc.ohcDatabase[3] = entry("OH2AA", 4, 2);
    gOhc.ohcCount = 4;
    sortOhcDatabase();
    // With the prefix left out, the three 2AA calls are equal in any case and their weights 7, 2
    // and 1 decide the order. OH3AA comes last because its call is greater, not because of its
    // weight.
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"oh2aa 3 7", "OH2AA 4 2", "OG2AA 2 1", "OH3AA 1 1"}));
    // Two kinds of equality are in use: compareOhcCalls gives the sort order and ignores the
    // prefix, sameOhcCall compares the full call and ignores only case. With an empty default
    // prefix the order compares whole calls again.
    EXPECT_EQ(compareOhcCalls("OH1AA", "OG1AA"), 0);
    EXPECT_FALSE(sameOhcCall("OH1AA", "OG1AA"));
    EXPECT_TRUE(sameOhcCall("OH1AA", "oh1aa"));
    std::strcpy(gSettings.defaultPrefix, "");
    EXPECT_LT(compareOhcCalls("OG1AA", "OH1AA"), 0);
}

// ---- Load and write ------------------------------------------------------------

TEST_F(OhcDatabaseTest, LoadReadsAndSortsTheFileAndZeroEmptiesIt) {
    loadOhcDatabase(1);  // no file: empty, no message
    // A missing file still leaves the database in use, only empty. The loaded flag, not the count,
    // tells this from the state after loadOhcDatabase(0).
    EXPECT_TRUE(gOhc.loaded);
    EXPECT_EQ(gOhc.ohcCount, 0);
    EXPECT_EQ(errorBoxes(), 0);

    loadText("OH5XY      123 1\nOH1AA      091 3\nOH1AA      092 9\n");
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 92 9", "OH1AA 91 3", "OH5XY 123 1"}));
    loadOhcDatabase(0);
    EXPECT_EQ(gOhc.ohcCount, 0);
    EXPECT_FALSE(gOhc.loaded);
}

TEST_F(OhcDatabaseTest, DamagedLinesAreLeftOutWithOneMessage) {
    // The message box waits for a key. Two lines are bad, one for its four-digit number and one
    // for its call of 12 characters, but a single box reports both.
    queueTestKeys({KEY_ENTER});
    loadText("OH1AA 091 3\nOH1AA 5000 3\nOH123456789ABC 001 1\nOH2BB 002 2\n");
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 3", "OH2BB 2 2"}));
    EXPECT_EQ(errorBoxes(), 1);
    // Refused lines do not mark the file as incomplete, so updates remain allowed after damage of
    // this kind.
    EXPECT_FALSE(gOhc.fileIncomplete);
}

TEST_F(OhcDatabaseTest, AFileLargerThanMemoryIsKeptWholeOnDisk) {
    std::string text;
    for (int i = 0; i < OHC_MAX_ENTRIES + 5; ++i) text += "OH" + std::to_string(i) + "A 001 1\n";
    queueTestKeys({KEY_ENTER});
    loadText(text);
    EXPECT_EQ(gOhc.ohcCount, OHC_MAX_ENTRIES);
    EXPECT_TRUE(gOhc.fileIncomplete);
    // An update would write back only what memory holds: it is refused.
    setLog({{"OH9NEW", 1}});
    queueTestKeys({KEY_ENTER});
    updateOhcFromLog();
    EXPECT_EQ(readText(OHC_FILE_NAME), text);
    EXPECT_FALSE(exists(OHC_UPDATE_FILE_NAME));
    // A total over the test: one box came from loading the oversized file, the other from the
    // refused update.
    EXPECT_EQ(errorBoxes(), 2);
    // Once the file is destroyed, what memory holds can be written again.
    queueTestKeys({'K', 'K'});
    destroyOhcDatabase();
    // Memory is still full after the destroy, so the count is cut to 3 to make room for OH9NEW,
    // which makes 4.
    gOhc.ohcCount = 3;
    updateOhcFromLog();
    EXPECT_EQ(dbEntries().size(), 4u);
    EXPECT_EQ(readText(OHC_UPDATE_FILE_NAME), "Kunta 1992\n");
}

TEST_F(OhcDatabaseTest, WriteGivesOneLinePerEntry) {
    gOhc.ohcDatabase[0] = entry("OH1AA", 91, 3);
    gOhc.ohcDatabase[1] = entry("OH2B", 7, 12);
    gOhc.ohcCount = 2;
    ASSERT_TRUE(writeOhcDatabase());
    // The weight is the last value on the line and is written without padding, so 12 follows the
    // space directly.
    EXPECT_EQ(readText(OHC_FILE_NAME), "OH1AA      091 3\nOH2B       007 12\n");
    resetOhcDatabase();
    loadOhcDatabase(1);
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 3", "OH2B 7 12"}));
}

// ---- Update from the log -------------------------------------------------------

TEST_F(OhcDatabaseTest, TenContactsOfOneCallGiveWeightTen) {
    loadOhcDatabase(1);
    setLog(std::vector<std::pair<const char*, int>>(10, {"OH1AA", 91}));
    updateOhcFromLog();
    // The first contact creates the entry with weight 1 and the nine others raise it to 10;
    // repeated contacts never give a second entry with the same number.
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 10"}));
    EXPECT_EQ(readText(OHC_FILE_NAME), "OH1AA      091 10\n");
    EXPECT_EQ(readText(OHC_UPDATE_FILE_NAME), "Kunta 1992\n");
    // Merged again into the existing entry: raised by ten more.
    std::snprintf(gLogFile.currentLogName, 64, "Kunta 1993");
    updateOhcFromLog();
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 20"}));
    EXPECT_EQ(readText(OHC_UPDATE_FILE_NAME), "Kunta 1992\nKunta 1993\n");
}

TEST_F(OhcDatabaseTest, ANewNumberForAKnownCallComesAfterTheConfirmedOne) {
    loadText("OH1AA      091 5\n");
    setLog({{"OH1AA", 92}});
    updateOhcFromLog();
    // The new number gets an entry of its own with weight 1 and sorts behind the one heard five
    // times. A single miscopied number thus does not displace the remembered one; two more
    // contacts bring it to 3, still below 5.
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 5", "OH1AA 92 1"}));
    EXPECT_EQ(ohcRememberedNumber("OH1AA"), 91);
    // The second number heard again gains weight; the first keeps its own.
    setLog({{"OH1AA", 92}, {"OH1AA", 92}});
    std::snprintf(gLogFile.currentLogName, 64, "Toinen");
    updateOhcFromLog();
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 5", "OH1AA 92 3"}));
}

TEST_F(OhcDatabaseTest, AReceivedZeroNeverRaisesAnEntryWithoutANumber) {
    // The entries of the call after its numbered one: those without a
    // number are passed over, so a received 0 gets an entry of its own.
    loadText("OH1AA      091 5\nOH1AA      000 2\n");
    setLog({{"OH1AA", 0}});
    updateOhcFromLog();
    // Merging with the entry without a number would have given it weight 3. Instead there are two
    // such entries, with weights 2 and 1.
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 5", "OH1AA 0 2", "OH1AA 0 1"}));
}

TEST_F(OhcDatabaseTest, KnownCallsWithoutANumberTakeTheFirstOneHeard) {
    loadText("OH1AA      000 4\nOH2BB      045 2\n");
    setLog({{"OH1AA", 17}, {"OH2BB", NO_NUMBER}, {"OH3CC", NO_NUMBER}, {"OH4DD", 4000}});
    updateOhcFromLog();
    // A received number outside 0..999 counts as none.
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 17 1", "OH2BB 45 3", "OH3CC 0 1", "OH4DD 0 1"}));
}

TEST_F(OhcDatabaseTest, AContestWithSerialNumbersAsksAndThenOnlyAddsWeight) {
    gRules.selectedContest = SYYSOTTELU;
    loadText("OH1AA      091 5\n");
    setLog({{"OH1AA", 12}, {"OH2BB", 13}});
    // E answers no and K yes. After a no neither the entries nor DATABASE.UPD may change, so the
    // same log can be offered again.
    queueTestKeys({'E'});
    updateOhcFromLog();
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 5"}));
    EXPECT_FALSE(exists(OHC_UPDATE_FILE_NAME));

    queueTestKeys({'K'});
    updateOhcFromLog();
    // The serial numbers 12 and 13 are not stored: the known call keeps 91 and only gains weight,
    // the new one enters with 0.
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 6", "OH2BB 0 1"}));
    // Without the warning setting nothing is asked.
    gSettings.ohcWarnNoNumbers = 0;
    // This key is bait: it must still be in the queue afterwards. The log name is changed as well,
    // since the question about a log merged before would otherwise take the key.
    queueTestKeys({'E'});
    std::snprintf(gLogFile.currentLogName, 64, "Toinen");
    updateOhcFromLog();
    EXPECT_EQ(testKeysLeft(), 1);
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 7", "OH2BB 0 2"}));
}

TEST_F(OhcDatabaseTest, ALogMergedBeforeIsMergedAgainOnlyWhenAllowed) {
    loadOhcDatabase(1);
    // The list mixes a DOS line end, an empty line and a name in capitals, and the log must still
    // be recognised as merged before.
    writeText(OHC_UPDATE_FILE_NAME, "Muu\r\n\nKUNTA 1992\n");
    setLog({{"OH1AA", 91}});
    queueTestKeys({'E'});
    updateOhcFromLog();
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_EQ(gOhc.ohcCount, 0);
    EXPECT_EQ(readText(OHC_UPDATE_FILE_NAME), "Muu\r\n\nKUNTA 1992\n");

    queueTestKeys({'K'});
    updateOhcFromLog();
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 1"}));
    // The old text is kept byte for byte and the name is added once more at the end, so a repeated
    // merge leaves a second line in the list.
    EXPECT_EQ(readText(OHC_UPDATE_FILE_NAME), "Muu\r\n\nKUNTA 1992\nKunta 1992\n");
}

TEST_F(OhcDatabaseTest, PortableMobileAndUnwritableCallsNeverEnter) {
    loadOhcDatabase(1);
    // Calls ending in /P or /M are left out in either case, an empty call has nothing to store,
    // and a space inside a call would split it into two values when the line is read back. A
    // district suffix such as /3 is accepted.
    setLog({{"OH1AA/P", 91}, {"OH2BB/M", 92}, {"OH3CC/p", 93}, {"", 94}, {"OH4 DD", 95}, {"OH5EE/3", 96}});
    updateOhcFromLog();
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH5EE/3 96 1"}));
}

TEST_F(OhcDatabaseTest, AnUpdateWhileNotInUseKeepsTheFileEntries) {
    writeText(OHC_FILE_NAME, "OH1AA      091 5\n");
    setLog({{"OH2BB", 45}});
    // The database was never loaded here. The update has to read the file before merging, or
    // writing it back would lose OH1AA, and it empties memory again at the end.
    updateOhcFromLog();
    EXPECT_EQ(readText(OHC_FILE_NAME), "OH1AA      091 5\nOH2BB      045 1\n");
    EXPECT_EQ(gOhc.ohcCount, 0);  // still not in use
}

TEST_F(OhcDatabaseTest, AFailedWriteChangesNothing) {
    loadText("OH1AA      091 5\n");
    setLog({{"OH1AA", 91}, {"OH2BB", 45}});
    // The write stops within the first line. The old file and the entries in memory must both come
    // through unchanged, and the log name must not be noted, or the next attempt would be taken
    // for a repeated merge.
    setWriteFaultAfterBytes(5);
    queueTestKeys({KEY_ENTER});
    updateOhcFromLog();
    setWriteFaultAfterBytes(-1);
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_EQ(readText(OHC_FILE_NAME), "OH1AA      091 5\n");
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 5"}));
    EXPECT_FALSE(exists(OHC_UPDATE_FILE_NAME));
}

TEST_F(OhcDatabaseTest, AFullDatabaseTakesWhatFitsAndSaysHowManyWereLeftOut) {
    loadOhcDatabase(1);
    // Fills all but one slot. OH1000 is already known and needs no room, OHNEW1 takes the last
    // slot, and the other two calls are left out with one message for both.
    for (int i = 0; i < OHC_MAX_ENTRIES - 1; ++i)
        gOhc.ohcDatabase[i] = entry(("OH" + std::to_string(1000 + i)).c_str(), 1, 1);
    gOhc.ohcCount = OHC_MAX_ENTRIES - 1;
    sortOhcDatabase();
    setLog({{"OH1000", 1}, {"OHNEW1", 2}, {"OHNEW2", 3}, {"OHNEW3", 4}});
    queueTestKeys({KEY_ENTER});
    updateOhcFromLog();
    EXPECT_EQ(gOhc.ohcCount, OHC_MAX_ENTRIES);
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_EQ(ohcRememberedNumber("OHNEW1"), 2);
    EXPECT_EQ(ohcRememberedNumber("OHNEW2"), -1);
}

// ---- Update from files, destroy ---------------------------------------------------

TEST_F(OhcDatabaseTest, UpdateFromFilesMergesEachChosenLog) {
    loadOhcDatabase(1);
    setLog({{"OH1AA", 91}, {"OH2BB", 45}});
    // The log name is emptied so that the queued text alone names the log. Before the second save
    // the path is cleared too, so that it gets a file of its own.
    gLogFile.currentLogName[0] = 0;
    queueTestText("Kunta1");
    queueTestKeys({KEY_ENTER});
    ASSERT_TRUE(saveLog(false));
    setLog({{"OH1AA", 91}});
    gLogFile.currentLogName[0] = 0;
    gLogFile.currentFilePath[0] = 0;
    queueTestText("Kunta2");
    queueTestKeys({KEY_ENTER});
    ASSERT_TRUE(saveLog(false));
    gLog.count = 0;
    // An unmodified log brings no question about saving; otherwise the first queued keys would
    // answer that question instead of choosing a file.
    gLog.logModified = false;

    // Both picked by name, then the prompt cancelled.
    queueTestText("Kunta1");
    queueTestKeys({KEY_ENTER});
    queueTestText("Kunta2");
    queueTestKeys({KEY_ENTER, KEY_ESC});
    EXPECT_TRUE(updateOhcFromFiles());
    // OH1AA is in both logs and gets 1 + 1, OH2BB only in the first. The log merged last stays in
    // memory, as its name below shows.
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 2", "OH2BB 45 1"}));
    EXPECT_EQ(readText(OHC_UPDATE_FILE_NAME), "Kunta1\nKunta2\n");
    EXPECT_STREQ(gLogFile.currentLogName, "Kunta2");
    EXPECT_EQ(gLog.entryMode, ENTRY_AC);
    EXPECT_TRUE(gEditor.discardEdit);
}

TEST_F(OhcDatabaseTest, UpdateFromFilesStopsAtAnEscapedSaveQuestion) {
    gLog.logModified = true;
    queueTestKeys({KEY_ESC});
    EXPECT_FALSE(updateOhcFromFiles());
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_EQ(ohcUpdateMenuItem(), MENU_STAY);  // Esc again (the queue is dry)
    EXPECT_EQ(gMenus.menuRequests, 0);
    // Declining the save goes on to the file choice; a cancel there still redraws.
    queueTestKeys({'E', KEY_ESC});
    EXPECT_EQ(ohcUpdateMenuItem(), MENU_STAY);
    EXPECT_EQ(gMenus.menuRequests & 0x0F, 6);
}

TEST_F(OhcDatabaseTest, DestroyDeletesBothFilesOnlyAfterTwoYesAnswers) {
    writeText(OHC_FILE_NAME, "OH1AA      091 5\n");
    writeText(OHC_UPDATE_FILE_NAME, "Kunta\n");
    loadOhcDatabase(1);
    // Ways to stop short of deleting: no at the first question, yes and then no, and Enter, which
    // does not count as yes. The empty queue after each shows that the keys were really asked for.
    for (auto keys : {std::vector<int>{'E'}, std::vector<int>{'K', 'E'}, std::vector<int>{KEY_ENTER}}) {
        for (int k : keys) queueTestKeys({k});
        destroyOhcDatabase();
        EXPECT_EQ(testKeysLeft(), 0);
        EXPECT_TRUE(exists(OHC_FILE_NAME));
        EXPECT_TRUE(exists(OHC_UPDATE_FILE_NAME));
    }
    queueTestKeys({'k', 'K'});
    EXPECT_EQ(ohcDestroyMenuItem(), MENU_STAY);
    EXPECT_FALSE(exists(OHC_FILE_NAME));
    EXPECT_FALSE(exists(OHC_UPDATE_FILE_NAME));
    // Memory keeps the entries; the next update writes them to a new file.
    EXPECT_EQ(dbEntries(), (std::vector<std::string>{"OH1AA 91 5"}));
    setLog({{"OH2BB", 45}});
    updateOhcFromLog();
    // OH1AA comes from memory, since its file is gone. DATABASE.UPD also starts afresh with only
    // the log just merged.
    EXPECT_EQ(readText(OHC_FILE_NAME), "OH1AA      091 5\nOH2BB      045 1\n");
    EXPECT_EQ(readText(OHC_UPDATE_FILE_NAME), "Kunta 1992\n");
}

// ---- Lookups ------------------------------------------------------------------

TEST_F(OhcDatabaseTest, RememberedNumberIsTheBestConfirmedOneOfTheCall) {
    loadText("OH1AA 092 1\nOH1AA 091 5\nOH2BB 000 3\noh3cc 033 2\nOG4DD 044 1\nOH4DD 045 3\n");
    EXPECT_EQ(ohcRememberedNumber("OH1AA"), 91);
    EXPECT_EQ(ohcRememberedNumber("OH2BB"), -1);  // none known
    EXPECT_EQ(ohcRememberedNumber("OH3CC"), 33);  // any case
    EXPECT_EQ(ohcRememberedNumber("OH9ZZ"), -1);
    // OG4DD and OH4DD are equal in the sort order and OH4DD is heavier, 3 against 1, but an entry
    // with exactly the asked call goes before weight. Only when there is none, as for OF1AA below,
    // does an entry differing in the prefix give the number.
    EXPECT_EQ(ohcRememberedNumber("OG4DD"), 44);  // its own number first
    EXPECT_EQ(ohcRememberedNumber("OF1AA"), 91);  // the prefix is not compared
    loadOhcDatabase(0);
    EXPECT_EQ(ohcRememberedNumber("OH1AA"), -1);
}

TEST_F(OhcDatabaseTest, PartialMatchesListTheBestEntryOfEachMatchingCall) {
    loadText("OH1AB 092 1\nOH1AB 091 5\nOH2ABC 045 3\nOH3XY 033 2\n");
    CheckPartialList list;
    // The list is not cleared by the lookup: matches are added after the entries already counted,
    // so the count has to be set before the call.
    list.count = 0;
    CheckPartialCriteria criteria{};
    std::strcpy(criteria.call, "AB");
    ohcPartialMatches(criteria, list);
    ASSERT_EQ(list.count, 2);
    // OH1AB has two entries but is listed once, with the number of the heavier one. The call is
    // padded to 10 characters, then come a space and three digits.
    EXPECT_STREQ(list.entries[0].text, "OH1AB      091");
    EXPECT_EQ(list.entries[0].tag, CHECK_TAG_DATABASE);
    EXPECT_STREQ(list.entries[1].text, "OH2ABC     045");
    // The number criterion; a contest without municipality numbers shows none.
    criteria.number = 45;
    list.count = 0;
    gRules.selectedContest = SYYSOTTELU;
    ohcPartialMatches(criteria, list);
    ASSERT_EQ(list.count, 1);
    // The number is still used for choosing, since 45 picks out OH2ABC, but three spaces take its
    // place in the text, so the width stays 14.
    EXPECT_STREQ(list.entries[0].text, "OH2ABC        ");
}

TEST_F(OhcDatabaseTest, PartialMatchesStopAtTheSharedLimit) {
    std::string text;
    // All 60 calls contain the A asked for, so together with the 40 entries already counted they
    // would make 100. Adding must stop at the limit that the log and the database share.
    for (int i = 0; i < 60; ++i) text += "OH" + std::to_string(10 + i) + "A 001 1\n";
    loadText(text);
    CheckPartialList list;
    list.count = 40;  // taken by the log
    CheckPartialCriteria criteria{};
    std::strcpy(criteria.call, "A");
    ohcPartialMatches(criteria, list);
    EXPECT_EQ(list.count, CHECK_PARTIAL_MAX_ENTRIES);
}

}  // namespace
