// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/contest_rules.h"
#include "model/log_store.h"

namespace {
// Tests the contact log: how many records the memory allows, and how inserting, removing and
// copying down keep the records, their FastSave marks and logModified in step. A position whose
// record changed loses its mark, while untouched ones keep theirs. The fixture makes room for 20
// records, and fill puts known ones in with their marks set and logModified false, so that a
// change made by the tested call shows. The allocateLog tests do without the fixture and set
// KARVELO_MEMORY instead.
class LogStore : public ::testing::Test {
protected:
    void SetUp() override {
        resetRules();
        resetLog(20);
    }
    // Puts n records whose call is "C<i>" and band i into the log, all marked
    // as written to FastSave.
    void fill(int n) {
        for (int i = 0; i < n; ++i) {
            QsoRecord& r = recordAt(i);
            std::memset(&r, 0, sizeof r);
            std::string call = "C" + std::to_string(i);
            // At most sizeof - 1 bytes are copied, so the NUL left by memset stays at the end.
            std::memcpy(r.call, call.data(), std::min(call.size(), sizeof r.call - 1));
            r.band = static_cast<int16_t>(i);
            r.mark = ' ';
            gLog.fastSaveMarks[i] = 1;
        }
        gLog.count = n;
        gLog.logModified = false;
    }
};
}  // namespace

// The capacity is the free memory minus the fixed lists and the reserve, divided by 37 bytes a
// record and capped at 1024; room for fewer than 100 records is an error. Negative results are the
// fatal error codes 18, 17 and 20 with the sign turned, so a caller must not take one for a
// capacity. A free size of -1 gives the full 1024.
TEST(LogCapacity, FromFreeMemory) {
    const long long base = MULTIPLIER_LIST_BYTES + DATABASE_BYTES;
    struct Case {
        long long freeBytes;
        bool viewsDisabled;
        int capacity;
    } cases[] = {
        {-1, false, 1024},
        {0, false, -18},
        {MULTIPLIER_LIST_BYTES - 1, false, -18},
        {MULTIPLIER_LIST_BYTES, false, -17},
        {base - 1, false, -17},
        {base, false, -20},
        {base + NORMAL_RESERVE_BYTES + 3699, false, -20},
        {base + NORMAL_RESERVE_BYTES + 3700, false, 100},
        {base + NORMAL_RESERVE_BYTES + 37 * 200, false, 200},
        {base + NORMAL_RESERVE_BYTES + 37 * 200 + 36, false, 200},
        {base + VIEWS_DISABLED_RESERVE_BYTES + 37 * 200, true, 200},
        {base + NORMAL_RESERVE_BYTES + 37 * 200, true, (NORMAL_RESERVE_BYTES - VIEWS_DISABLED_RESERVE_BYTES) / 37 + 200},
        {base + NORMAL_RESERVE_BYTES + 37 * 1024, false, 1024},
        {1LL << 40, false, 1024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capacityForMemory(c.freeBytes, c.viewsDisabled), c.capacity) << c.freeBytes;
}

TEST(LogCapacity, AllocateLogUsesKarveloMemory) {
    // The first three terms are the fixed lists and the normal reserve; the 7400 bytes left give
    // 7400 / 37 = 200 records.
    setenv("KARVELO_MEMORY", std::to_string(10240 + 13000 + 45184 + 37 * 200).c_str(), 1);
    allocateLog(false);
    // Without this, later tests in the same process would still see the variable.
    unsetenv("KARVELO_MEMORY");
    EXPECT_EQ(gLog.capacity, 200);
    EXPECT_EQ(gLog.records.size(), 200u);
    EXPECT_EQ(gLog.count, 0);
}

TEST(LogCapacityDeathTest, FatalErrorsEndTheProgram) {
    struct Case {
        const char* memory;
        int code;
        const char* text;
    } cases[] = {
        {"10000", 18, "FATAL ERROR 018: Not enough memory! \\*\\*\\*"},
        {"23000", 17, "FATAL ERROR 017: Not enough memory! \\*\\*\\*"},
        {"60000", 20, "FATAL ERROR 020: Not enough memory! \\*\\*\\*"},
    };
    // Each case runs in a child process, so neither the exit nor the changed variable reaches this
    // one.
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                setenv("KARVELO_MEMORY", c.memory, 1);
                allocateLog(false);
            },
            ::testing::ExitedWithCode(c.code), "");
    }
    // The message goes to standard output; check it in a child that sends it
    // to standard error for the matcher.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            setenv("KARVELO_MEMORY", "60000", 1);
            allocateLog(false);
        },
        ::testing::ExitedWithCode(20), "\aFATAL ERROR 020: Not enough memory! \\*\\*\\*\n");
}

TEST_F(LogStore, InsertMovesLaterRecordsUpAndClearsTheirMarks) {
    fill(5);
    insertRecordAt(2);
    EXPECT_EQ(gLog.count, 6);
    EXPECT_STREQ(recordAt(1).call, "C1");
    EXPECT_STREQ(recordAt(3).call, "C2");
    EXPECT_STREQ(recordAt(5).call, "C4");
    // Position 2 is the new record and 3 to 5 hold the records moved up from 2 to 4, so all four
    // lose their marks.
    const uint8_t marks[6] = {1, 1, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(gLog.fastSaveMarks, marks, 6));
    EXPECT_TRUE(gLog.logModified);
}

TEST_F(LogStore, InsertIntoAFullArrayDoesNothing) {
    fill(20);
    insertRecordAt(0);
    EXPECT_EQ(gLog.count, 20);
    EXPECT_STREQ(recordAt(0).call, "C0");
}

TEST_F(LogStore, RemoveMovesLaterRecordsDown) {
    fill(5);
    removeRecordAt(1);
    EXPECT_EQ(gLog.count, 4);
    EXPECT_STREQ(recordAt(0).call, "C0");
    EXPECT_STREQ(recordAt(1).call, "C2");
    EXPECT_STREQ(recordAt(3).call, "C4");
    // Position 4 is now past the end, yet its mark is cleared too, so it cannot pass for written
    // when a record lands there again.
    const uint8_t marks[5] = {1, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(gLog.fastSaveMarks, marks, 5));
    EXPECT_TRUE(gLog.logModified);
    removeRecordAt(3);  // the last one
    EXPECT_EQ(gLog.count, 3);
    EXPECT_STREQ(recordAt(2).call, "C3");
}

TEST_F(LogStore, CopyFieldDownStopsAtTheEndAndReturnsTheRest) {
    fill(6);
    recordAt(2).band = 40;
    std::strcpy(recordAt(2).groupSent, "QWE  ");
    EXPECT_EQ(copyFieldDown(recordAt(2), FIELD_BAND, 2), 0);
    EXPECT_EQ(recordAt(3).band, 40);
    EXPECT_EQ(recordAt(4).band, 40);
    EXPECT_EQ(recordAt(5).band, 5);
    // Only records 3 and 4 were written to, so only their marks are cleared.
    const uint8_t marks[6] = {1, 1, 1, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(gLog.fastSaveMarks, marks, 6));
    EXPECT_TRUE(gLog.logModified);

    // Below record 2 there are just 3, 4 and 5, so 10 - 3 = 7 copies are left over.
    EXPECT_EQ(copyFieldDown(recordAt(2), FIELD_GROUP_SENT, 10), 7);
    EXPECT_STREQ(recordAt(5).groupSent, "QWE  ");
    EXPECT_EQ(copyFieldDown(recordAt(5), FIELD_MARK, 3), 3);  // nothing below the last
}

TEST_F(LogStore, CopyFieldDownCopiesOnlyTheCopyableFields) {
    fill(3);
    recordAt(0).rstSent = 579;
    recordAt(0).numberSent = 12;
    recordAt(0).rstRcvd = 339;
    recordAt(0).mark = 'H';
    for (int f : {FIELD_RST_SENT, FIELD_NUMBER_SENT, FIELD_RST_RCVD, FIELD_MARK}) copyFieldDown(recordAt(0), f, 1);
    EXPECT_EQ(recordAt(1).rstSent, 579);
    EXPECT_EQ(recordAt(1).numberSent, 12);
    EXPECT_EQ(recordAt(1).rstRcvd, 339);
    EXPECT_EQ(recordAt(1).mark, 'H');
    EXPECT_EQ(recordAt(2).rstSent, 0);
    // Both are put back to the unchanged state, so a refused copy that touched either would be
    // caught.
    gLog.logModified = false;
    gLog.fastSaveMarks[1] = 1;
    // A field that cannot be copied returns the whole count, here 1, and changes nothing.
    for (int f : {FIELD_TIME, FIELD_CALL, FIELD_NUMBER_RCVD, FIELD_GROUP_RCVD}) EXPECT_EQ(copyFieldDown(recordAt(0), f, 1), 1);
    EXPECT_STREQ(recordAt(1).call, "C1");
    EXPECT_FALSE(gLog.logModified);
    EXPECT_EQ(gLog.fastSaveMarks[1], 1);
}

TEST_F(LogStore, GroupCompleteLooksAtGroupLengthCharacters) {
    gRules.selectedContest = 7;  // Nelosten Kesärysäys: groupLength 2
    // Only the first two characters count, so the blanks after AB do no harm; with groupLength 5
    // the same text is incomplete.
    EXPECT_TRUE(isGroupComplete("AB   "));
    EXPECT_TRUE(isGroupComplete(""));
    for (const char* g : {"A?", " B", "*B", "A.", "-B", "A_"}) EXPECT_FALSE(isGroupComplete(g)) << g;
    gRules.selectedContest = 0;  // groupLength 5
    EXPECT_FALSE(isGroupComplete("AB   "));
    EXPECT_TRUE(isGroupComplete("ABCDE"));
}

TEST_F(LogStore, ContactCountLeavesOutTheWaitingRow) {
    fill(4);
    EXPECT_EQ(contactCount(), 4);
    gLog.lastRowWaiting = true;
    EXPECT_EQ(contactCount(), 3);
    EXPECT_FALSE(logIsFull());
    // fill leaves lastRowWaiting set. 19 rows in room for 20 already count as full.
    fill(19);
    EXPECT_TRUE(logIsFull());
}
