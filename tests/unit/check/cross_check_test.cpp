// SPDX-License-Identifier: GPL-3.0-or-later
// The cross-check on small contests whose truth is written in each test:
// every verdict, one-to-one matching, the clock estimate, and the checked
// score against a count done here.
#include <gtest/gtest.h>

#include "check/cross_check.h"
#include "check/verdicts.h"
#include "check_test_support.h"
#include "model/log_store.h"

namespace {
int verdictOf(const CheckRun& run, size_t log, size_t contact) {
    return run.checks[log].contacts[contact].verdict;
}
}  // namespace

TEST(CrossCheck, NearMissIsOneCharacterChangedAddedOrMissing) {
    const struct {
        const char* a;
        const char* b;
        bool near;
    } cases[] = {
        {"OH2ABC", "OH2ABD", true},  {"OH2ABC", "OH2AB", true},   {"OH2AB", "OH2ABC", true},
        {"OH2ABC", "OH2XABC", true}, {"OH2ABC", "OH2ABC", false}, {"OH2ABC", "OH2BAC", false},
        {"OH2ABC", "OH3ABD", false}, {"OH2ABC", "OH2A", false},   {"OH2ABC/P", "OH2ABC", false},
        {"OH2ABC", "OH2ABC/", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isNearMiss(c.a, c.b), c.near) << c.a << " " << c.b;
}

TEST(CrossCheck, GivesEveryVerdictByItsRule) {
    CheckRun run = testRun();
    run.options.startGiven = true;
    run.options.startLocal = TEST_DAY + 10 * 60;  // 10:00 local, 07:00 UTC
    CheckedLog a = testLog("OH2AAA"), b = testLog("OH5BBB"), c = testLog("OH6CCC");
    a.contacts = {
        testContact("OH2AAA", 7, 1, "OH5BBB", 80, 1, 1),   // OK
        testContact("OH2AAA", 7, 2, "OH5BBB", 80, 2, 1),   // DUPE: same band and period
        testContact("OH2AAA", 7, 5, "OH6CCC", 80, 3, 7),   // EXCHANGE: OH6CCC sent 2
        testContact("OH2AAA", 7, 10, "OH6CCD", 40, 4, 3),  // BUSTED: OH6CCC holds it
        testContact("OH2AAA", 7, 20, "OH5BBB", 40, 5, 9),  // NIL: OH5BBB has no such
        testContact("OH2AAA", 7, 30, "OH7NNN", 80, 6, 1),  // NOLOG: OH5BBB has it too
        testContact("OH2AAA", 7, 31, "OH8UUU", 80, 7, 1),  // UNIQUE
        testContact("OH2AAA", 9, 5, "OH6CCC", 40, 8, 4),   // OUTSIDE: after 12:00 local
    };
    b.contacts = {testContact("OH5BBB", 7, 2, "OH2AAA", 80, 1, 1),
                  testContact("OH5BBB", 7, 40, "OH7NNN", 80, 2, 1)};
    c.contacts = {testContact("OH6CCC", 7, 5, "OH2AAA", 80, 2, 3),
                  testContact("OH6CCC", 7, 11, "OH2AAA", 40, 3, 4),
                  testContact("OH6CCC", 9, 5, "OH2AAA", 40, 4, 8)};
    run.logs = {a, b, c};
    checkLogs(run, TEST_CONTEST);
    const int want[] = {VERDICT_OK,  VERDICT_DUPE,  VERDICT_EXCHANGE, VERDICT_BUSTED,
                        VERDICT_NIL, VERDICT_NOLOG, VERDICT_UNIQUE,   VERDICT_OUTSIDE};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(verdictOf(run, 0, i), want[i]) << i << ": " << verdictDetail(run, 0, i);
    EXPECT_EQ(verdictOf(run, 1, 0), VERDICT_OK);
    EXPECT_EQ(verdictOf(run, 1, 1), VERDICT_NOLOG);
    EXPECT_EQ(verdictOf(run, 2, 0), VERDICT_OK);  // the exchange A copied wrong costs A only
    EXPECT_EQ(verdictOf(run, 2, 1), VERDICT_OK);  // the miscopy of its call costs the copier
    EXPECT_EQ(verdictOf(run, 2, 2), VERDICT_OUTSIDE);
    EXPECT_NE(verdictDetail(run, 0, 3).find("oikea kutsu OH6CCC"), std::string::npos);
    EXPECT_NE(verdictDetail(run, 0, 2).find("OH6CCC lähetti lokinsa mukaan 599 002 H6CCC"), std::string::npos);
}

TEST(CrossCheck, AGroupMatchesItsPlainAsciiCopyOfACabrilloExport) {
    // B's KARVELO log sent JÄRVI; A read it from a logger that writes plain
    // ASCII, or in small letters: the same group. A different letter is not.
    const char* copies[] = {"JARVI", "j\x84rvi", "J\x8ERVI", "JORVI"};
    for (const char* copy : copies) {
        CheckRun run = testRun();
        CheckedLog a = testLog("OH2AAA"), b = testLog("OH5BBB");
        a.contacts = {testContact("OH2AAA", 7, 1, "OH5BBB", 80, 1, 1)};
        b.contacts = {testContact("OH5BBB", 7, 1, "OH2AAA", 80, 1, 1)};
        std::memset(a.contacts[0].record.groupRcvd, 0, 6);
        std::memcpy(a.contacts[0].record.groupRcvd, copy, 5);
        std::memcpy(b.contacts[0].record.groupSent, "J\x8ERVI", 5);
        run.logs = {a, b};
        checkLogs(run, TEST_CONTEST);
        EXPECT_EQ(verdictOf(run, 0, 0), copy[1] == 'O' ? VERDICT_EXCHANGE : VERDICT_OK) << copy;
    }
}

TEST(CrossCheck, EachContactIsMatchedOnceTheClosestFirst) {
    CheckRun run = testRun();
    CheckedLog a = testLog("OH2AAA"), b = testLog("OH5BBB");
    // A logged B twice within the window in two periods; B logged A once.
    a.contacts = {testContact("OH2AAA", 7, 59, "OH5BBB", 80, 1, 1),
                  testContact("OH2AAA", 8, 1, "OH5BBB", 80, 2, 1)};
    b.contacts = {testContact("OH5BBB", 8, 1, "OH2AAA", 80, 1, 1)};
    run.logs = {a, b};
    checkLogs(run, TEST_CONTEST);
    EXPECT_EQ(verdictOf(run, 0, 0), VERDICT_NIL);
    EXPECT_EQ(verdictOf(run, 0, 1), VERDICT_OK);
    EXPECT_EQ(run.checks[1].contacts[0].otherContact, 1);
    EXPECT_EQ(verdictOf(run, 1, 0), VERDICT_EXCHANGE);  // A sent 2 in the contact that matched
}

TEST(CrossCheck, EstimatesAClockOffByMinutesAsTheMedian) {
    CheckRun run = testRun();
    CheckedLog fast = testLog("OH2AAA");
    std::vector<CheckedLog> others;
    const char* calls[] = {"OH3BBB", "OH4CCC", "OH5DDD", "OH6EEE", "OH7FFF"};
    for (int k = 0; k < 5; ++k) {
        CheckedLog o = testLog(calls[k]);
        // The fast log is 8 minutes ahead; one pair is off by a further 3.
        int skew = k == 4 ? 3 : 0;
        fast.contacts.push_back(testContact("OH2AAA", 7, 10 * k + 8 + skew, calls[k], 80, k + 1, 1));
        o.contacts.push_back(testContact(calls[k], 7, 10 * k, "OH2AAA", 80, 1, k + 1));
        others.push_back(o);
    }
    run.logs = {fast};
    run.logs.insert(run.logs.end(), others.begin(), others.end());
    checkLogs(run, TEST_CONTEST);
    EXPECT_EQ(run.checks[0].clockOffset, 8);
    for (size_t l = 1; l < run.logs.size(); ++l) EXPECT_EQ(run.checks[l].clockOffset, 0);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(verdictOf(run, 0, i), VERDICT_OK) << i;
    EXPECT_NE(verdictDetail(run, 0, 0).find("kellon korjaus -8 min"), std::string::npos);
}

TEST(CrossCheck, CheckedScoreIsTheEnginesScoreOfTheKeptContacts) {
    CheckRun run = testRun();
    CheckedLog a = testLog("OH2AAA"), b = testLog("OH5BBB"), c = testLog("OH6CCC");
    a.contacts = {testContact("OH2AAA", 7, 1, "OH5BBB", 80, 1, 1), testContact("OH2AAA", 7, 5, "OH6CCC", 80, 2, 1),
                  testContact("OH2AAA", 7, 9, "OH9XYZ", 40, 3, 1)};
    b.contacts = {testContact("OH5BBB", 7, 1, "OH2AAA", 80, 1, 1)};
    c.contacts = {testContact("OH6CCC", 7, 30, "OH2AAA", 80, 1, 2)};  // too late: A's contact is NIL
    run.logs = {a, b, c};
    checkLogs(run, TEST_CONTEST);
    // 5 points a contact; a district per band and period is a multiplier of
    // 50, the own district (2) none.
    EXPECT_EQ(run.claimed[0].score, 3 * 5 + 3 * 50);
    EXPECT_EQ(run.checked[0].qsos, 2);
    EXPECT_EQ(run.checked[0].mults, 2);
    EXPECT_EQ(run.checked[0].score, 2 * 5 + 2 * 50);
    run.options.uniquesLoseCredit = true;
    checkLogs(run, TEST_CONTEST);
    EXPECT_EQ(run.checked[0].score, 5 + 50);
}

TEST(CrossCheck, LogsWithEqualScoresShareAPlace) {
    CheckRun run = testRun();
    CheckedLog a = testLog("OH2AAA"), b = testLog("OH5BBB"), c = testLog("OH6CCC");
    a.contacts = {testContact("OH2AAA", 7, 1, "OH5BBB", 80, 1, 1)};
    b.contacts = {testContact("OH5BBB", 7, 1, "OH2AAA", 80, 1, 1)};
    run.logs = {c, a, b};
    checkLogs(run, TEST_CONTEST);
    EXPECT_EQ(run.places, (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(run.order, (std::vector<size_t>{1, 2, 0}));
}

TEST(CrossCheck, ALogLongerThanTheLogStoreIsCheckedWholeAndScoredAsFarAsItFits) {
    CheckRun run = testRun();
    CheckedLog a = testLog("OH2AAA");
    // 1100 stations that sent no log, one a minute on 80 m: none repeats.
    for (int i = 0; i < 1100; ++i) {
        std::string call = "OH" + std::to_string(i % 10) + static_cast<char>('A' + i / 260 % 26) +
                           static_cast<char>('A' + i / 10 % 26) + "Q";
        a.contacts.push_back(testContact("OH2AAA", 0, i, call.c_str(), 80, i + 1, 1));
    }
    run.logs = {a};
    checkLogs(run, TEST_CONTEST);
    EXPECT_EQ(run.checks[0].contacts.size(), 1100u);
    EXPECT_EQ(verdictOf(run, 0, 1099), VERDICT_UNIQUE);
    EXPECT_FALSE(run.claimed[0].complete);
    EXPECT_EQ(run.claimed[0].qsos, LOG_CAPACITY_LIMIT);
}
