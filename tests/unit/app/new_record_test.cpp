// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/new_record.h"
#include "model/log_store.h"
#include "platform/program_clock.h"
#include "model/contest_rules.h"
#include "model/settings.h"
#include "ui/dialog_probe.h"

namespace {
// Runs the code that fills in a new log record against a clock frozen at 08:50 and checks the
// values it leaves. A test picks a contest row, adjusts the global log, rules and settings, then
// adds records either through add(), which calls initNewRecord directly, or through
// appendNewRecord and insertNewRecordAt, which also check capacity. A new record draws on earlier
// ones, so the order of the additions matters. The dialog probe records the warnings and errors
// that come up on the way.
class NewRecord : public ::testing::Test {
protected:
    void SetUp() override {
        // The variables are set before resetProgramClock runs, so the clock restarts with them in
        // place; TearDown removes them first and resets again for the same reason.
        setenv("KARVELO_CLOCK", "2024-05-04 08:50:00", 1);  // 530 minutes
        setenv("KARVELO_CLOCK_FROZEN", "1", 1);
        resetProgramClock();
        resetRules();
        resetSettings();
        resetLog(200);
        dialogProbeStart();
    }
    void TearDown() override {
        dialogProbeStop();
        unsetenv("KARVELO_CLOCK");
        unsetenv("KARVELO_CLOCK_FROZEN");
        resetProgramClock();
    }
    void select(int contest) { gRules.selectedContest = static_cast<int16_t>(contest); }
    // The count goes up before initNewRecord, so the new slot is already part of the log when it
    // is filled. There is no capacity check here, unlike appendNewRecord.
    QsoRecord& add() {
        ++gLog.count;
        initNewRecord(gLog.count - 1);
        return recordAt(gLog.count - 1);
    }
};
}  // namespace

TEST_F(NewRecord, FirstRecordDefaults) {
    select(0);  // Kuntakilpailu: number only, municipality number, band 80
    gLog.ownNumber = 91;
    QsoRecord& r = add();
    EXPECT_EQ(r.time, 530);
    EXPECT_STREQ(r.call, "OH");
    EXPECT_EQ(r.rstSent, 599);
    EXPECT_EQ(r.rstRcvd, 599);
    EXPECT_EQ(r.numberSent, 91);
    EXPECT_EQ(r.numberRcvd, NO_NUMBER);
    EXPECT_STREQ(r.groupSent, "");
    EXPECT_STREQ(r.groupRcvd, "");
    EXPECT_EQ(r.mark, ' ');
    EXPECT_EQ(r.band, 80);
    EXPECT_EQ(r.flags, 0);
    EXPECT_FALSE(dialogProbeSawError());
}

TEST_F(NewRecord, SsbReportsPrefixAndNoBand) {
    select(14);  // International (zone): group only, band1 0
    gLog.contestMode = 1;
    std::strcpy(gSettings.defaultPrefix, "OG");
    std::strcpy(gLog.ownGroups[0], "18");
    QsoRecord& r = add();
    EXPECT_EQ(r.band, 20);
    EXPECT_EQ(r.rstSent, 59);
    EXPECT_EQ(r.rstRcvd, 59);
    EXPECT_STREQ(r.call, "OG");
    EXPECT_EQ(r.numberSent, NO_NUMBER);
    EXPECT_STREQ(r.groupSent, "18");
    // The first record's received group is still empty, yet the second sends "18" again: this
    // contest repeats the own group instead of passing on the last one received.
    QsoRecord& next = add();
    EXPECT_EQ(next.band, 20);
    EXPECT_STREQ(next.groupSent, "18");
}

TEST_F(NewRecord, SerialNumbers) {
    select(2);  // Viitosten Syysottelu: serial
    EXPECT_EQ(add().numberSent, 1);
    EXPECT_EQ(add().numberSent, 2);
    // The next serial comes from the previous record's number, not from the record count: 41 + 1 =
    // 42, although this is the third record.
    recordAt(1).numberSent = 41;
    EXPECT_EQ(add().numberSent, 42);
}

// The first record takes ownNumber and later ones add 1 to the previous number, kept to two
// digits: 99 is followed by 0, not by 100 or 1.
TEST_F(NewRecord, TwoDigitSerialWrapsAfter99) {
    select(3);  // Kuutosten CUP: two-digit serial
    gLog.ownNumber = 97;
    EXPECT_EQ(add().numberSent, 97);
    EXPECT_EQ(add().numberSent, 98);
    EXPECT_EQ(add().numberSent, 99);
    EXPECT_EQ(add().numberSent, 0);
    EXPECT_EQ(add().numberSent, 1);
}

TEST_F(NewRecord, GroupLastReceivedSkipsIncompleteGroups) {
    select(1);  // Vekkaron: groupType 0, groupLength 5
    std::strcpy(gLog.ownGroups[0], "ABCDE");
    add();
    EXPECT_STREQ(recordAt(0).groupSent, "ABCDE");
    std::strcpy(recordAt(0).groupRcvd, "KLMNO");
    QsoRecord& second = add();
    EXPECT_STREQ(second.groupSent, "KLMNO");
    const char* incomplete[] = {"PQ?ST", "PQ ST", "*QRST", "PQRS.", "P-RST", "PQR_T"};
    for (const char* g : incomplete) {
        // The newest record gets the incomplete group, so the search has to walk back past the
        // earlier incomplete ones to record 0 each time.
        std::strcpy(recordAt(gLog.count - 1).groupRcvd, g);
        EXPECT_STREQ(add().groupSent, "KLMNO") << g;
    }
    // Nothing complete at all: the operator's first own group.
    std::strcpy(recordAt(0).groupRcvd, "??   ");
    // After the loop the newest record still has an empty received group, which would count as
    // complete, so it needs an incomplete value too.
    std::strcpy(recordAt(gLog.count - 1).groupRcvd, "?????");
    EXPECT_STREQ(add().groupSent, "ABCDE");
    // A never-edited (empty) received group counts as complete.
    EXPECT_STREQ(add().groupSent, "");
}

TEST_F(NewRecord, GroupPerPeriodFollowsTheClock) {
    select(9);  // Peruskilpailu: 15-minute periods, 4, own group per period
    for (int p = 0; p < 4; ++p) std::snprintf(gLog.ownGroups[p], 6, "G%d", p);
    QsoRecord& r = add();  // 08:50 is period (530 / 15) mod 4 = 3
    EXPECT_EQ(gLog.currentPeriod, 3);
    EXPECT_STREQ(r.groupSent, "G3");
    EXPECT_EQ(add().band, 80);
}

TEST_F(NewRecord, AcModeRepeatsThePreviousTime) {
    select(9);
    for (int p = 0; p < 4; ++p) std::snprintf(gLog.ownGroups[p], 6, "G%d", p);
    add();
    // 485 / 15 = 32, and 32 mod 4 = 0, so period 0 and group G0 show that the copied time was
    // used; the clock's 530 would give period 3.
    recordAt(0).time = 8 * 60 + 5;  // period 0
    recordAt(0).band = 40;
    gLog.entryMode = ENTRY_AC;
    QsoRecord& r = add();
    EXPECT_EQ(r.time, 8 * 60 + 5);
    EXPECT_EQ(r.band, 40);
    // The clock sets the period first (group type 1), then the previous time.
    EXPECT_EQ(gLog.currentPeriod, 0);
    EXPECT_STREQ(r.groupSent, "G0");
    gLog.entryMode = ENTRY_IC;
    EXPECT_EQ(add().time, 530);
}

TEST_F(NewRecord, UnknownNumberTypeIsAnInternalError) {
    select(2);
    add();
    // The type is changed after one normal record exists. The error leaves the number unset, but
    // the rest of the record, such as the band, is still filled in.
    gRules.rows[2].numberType = 5;
    QsoRecord& r = add();
    EXPECT_TRUE(dialogProbeSawError("Internal error #006"));
    EXPECT_EQ(r.numberSent, NO_NUMBER);
    EXPECT_EQ(r.band, 80);
}

TEST_F(NewRecord, FullLogRefusesAndWarnsAtFiftyLeft) {
    select(2);
    resetLog(60);
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(appendNewRecord());
    EXPECT_FALSE(dialogProbeSawError());
    ASSERT_TRUE(appendNewRecord());  // count 10 = 60 - 50
    EXPECT_TRUE(dialogProbeSawError("Varoitus: Muisti\x84 j\x84ljell\x84 en\x84\x84 50 QSOon!"));
    // Restarting the probe forgets the warning, so the check after the loop proves that it is not
    // repeated as the log fills up.
    dialogProbeStart();
    while (gLog.count < 59) ASSERT_TRUE(appendNewRecord());
    EXPECT_FALSE(dialogProbeSawError());
    // With a capacity of 60 the count stops at 59, so one slot stays unused.
    EXPECT_FALSE(appendNewRecord());
    EXPECT_EQ(gLog.count, 59);
    EXPECT_TRUE(dialogProbeSawError("Muistia ei ole en\x84\x84 j\x84ljell\x84!"));
    dialogProbeStart();
    EXPECT_FALSE(insertNewRecordAt(3));
    EXPECT_EQ(gLog.count, 59);
    EXPECT_TRUE(dialogProbeSawError("Muistia ei ole en\x84\x84 j\x84ljell\x84!"));
}

TEST_F(NewRecord, InsertOpensADefaultedSlot) {
    select(2);
    for (int i = 0; i < 3; ++i) appendNewRecord();
    std::strcpy(recordAt(2).call, "OH1LAST");
    // Old records 1 and 2 move to 2 and 3. They keep their numbers, so the inserted 2 now stands
    // beside the old 2.
    ASSERT_TRUE(insertNewRecordAt(1));
    EXPECT_EQ(gLog.count, 4);
    EXPECT_EQ(recordAt(1).numberSent, 2);  // record 0's number + 1
    EXPECT_STREQ(recordAt(3).call, "OH1LAST");
}
