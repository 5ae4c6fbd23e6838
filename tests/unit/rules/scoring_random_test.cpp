// SPDX-License-Identifier: GPL-3.0-or-later
// Random logs entered one contact at a time give the same flags and tallies
// as a recount, in every contest, where the two must agree: no deletions,
// no edits, no uncounted contacts and no forced points on dupes.
#include <algorithm>
#include <random>
#include <vector>

#include "rules/scoring_test_support.h"

namespace {
// Enters random contacts one at a time, each scored as it arrives, keeps a copy of the resulting
// state and record flags, then recounts the same log and requires both results to match. The tests
// work on the shared globals gLog, gRules and gScoring, so each round resets the log and the
// scoring before it fills them again. Seeds are fixed by contest or multiplier kind, which lets a
// failing log be repeated. The last test stores its contacts unscored and checks the recount's
// flags against a slower pair-by-pair version instead.
class ScoringRandom : public ScoringFixture, public ::testing::WithParamInterface<int> {};

// Sixteen calls against at least 40 contacts a round make repeats certain. Suffixes, a lower-case
// twin and a call without a digit are mixed in.
const char* const CALLS[] = {"OH1AA", "OH2BB", "OH3CC", "OH3CC/P", "OH4DD/M", "OH5EE", "OH6FF", "OH6GG",
                             "OH7HH", "OH8II", "OH9JJ", "OH0KK", "OH2BB/6", "SM5XY", "OHAA", "oh1aa"};
// makeRecord zero-fills the field, so "XY" ends in NULs while "12   " ends in blanks; both kinds
// of padding are met.
const char* const GROUPS[] = {"", "ABCDE", "AB C?", "12   ", "WPA  ", "     ", "XY"};

void expectSameTallies(const ScoringState& a, const ScoringState& b) {
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(a.bands[r].band, b.bands[r].band);
        EXPECT_EQ(a.bands[r].qsos, b.bands[r].qsos) << "row " << r;
        EXPECT_EQ(a.bands[r].dupes, b.bands[r].dupes) << "row " << r;
        EXPECT_EQ(a.bands[r].mults, b.bands[r].mults) << "row " << r;
        EXPECT_EQ(a.bands[r].points, b.bands[r].points) << "row " << r;
        for (int p = 0; p < PERIOD_TALLY_PERIODS; ++p) {
            const TallyCounters& x = a.periods.slot[r][p];
            const TallyCounters& y = b.periods.slot[r][p];
            EXPECT_EQ(x.qsos, y.qsos) << r << "/" << p;
            EXPECT_EQ(x.dupes, y.dupes) << r << "/" << p;
            EXPECT_EQ(x.mults, y.mults) << r << "/" << p;
            EXPECT_EQ(x.points, y.points) << r << "/" << p;
        }
    }
    EXPECT_EQ(a.totals.qsos, b.totals.qsos);
    EXPECT_EQ(a.totals.dupes, b.totals.dupes);
    EXPECT_EQ(a.totals.mults, b.totals.mults);
    EXPECT_EQ(a.totals.points, b.totals.points);
    EXPECT_EQ(a.totals.score, b.totals.score);
    // The same entries; a Replace may have moved one to the end of the list.
    auto entries = [](const ScoringState& s) {
        std::vector<std::pair<int, int>> v;
        for (int i = 0; i < s.multipliers.count; ++i)
            v.emplace_back(s.multipliers.entries[i].qsoIndex, s.multipliers.entries[i].value);
        // Sorted pairs hide the order of the entries, but a missing or doubled entry still shows.
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(entries(a), entries(b));
}

TEST_P(ScoringRandom, IncrementalAgreesWithRecount) {
    const int contest = GetParam();
    // Created outside the round loop, so the six rounds draw different logs. mt19937 gives the
    // same numbers everywhere for one seed, and plain remainders keep that, where the standard
    // distributions may differ between libraries.
    std::mt19937 random(1234u + static_cast<unsigned>(contest));
    for (int round = 0; round < 6; ++round) {
        resetLog();
        resetScoring();
        select(contest);
        const ContestRules& r = rules();
        int n = 40 + static_cast<int>(random() % 200);
        int time = 480 + static_cast<int>(random() % 120);
        for (int i = 0; i < n; ++i) {
            // The longest log has 239 contacts and starts at 599 at the latest: 599 + 239 * 3 =
            // 1316, so the day never wraps and times never run backwards.
            time += static_cast<int>(random() % 4);  // a few contacts a minute, over period changes
            Contact c{CALLS[random() % std::size(CALLS)], time % 1440,
                      (r.band2 != 0 && random() % 2) ? r.band2 : r.band1};
            int pick = static_cast<int>(random() % 10);
            c.mark = pick == 0 ? '7' : pick == 1 ? 'A' : ' ';
            c.numberRcvd = random() % 8 == 0 ? -1 : static_cast<int>(random() % 999) + 1;
            // Overwrites about one number in six, a -1 included, with 990 to 999, which the plain
            // draw gives only about once in a hundred.
            if (random() % 6 == 0) c.numberRcvd = 990 + static_cast<int>(random() % 10);
            c.groupRcvd = GROUPS[random() % std::size(GROUPS)];
            int index = add(c);
            // add left gLog.editIndex on this contact, so Replace works on it. The snapshot has to
            // be taken before the mark changes, or the old and the new contact would look alike.
            if (isDupe(index) && c.mark != ' ') {
                // A forced-points dupe scores differently by design: make it plain.
                gLog.editSnapshot = recordAt(index);
                recordAt(index).mark = ' ';
                scoreQso(SCORE_REPLACE);
            }
        }
        // The recount writes over gScoring and the flags in the records, so the incremental
        // results are copied first.
        ScoringState incremental = gScoring;
        std::vector<uint8_t> flagsBefore;
        for (int i = 0; i < gLog.count; ++i) flagsBefore.push_back(flags(i));
        recountLog();
        for (int i = 0; i < gLog.count; ++i) ASSERT_EQ(flags(i), flagsBefore[i]) << "contact " << i << " " << recordAt(i).call;
        expectSameTallies(incremental, gScoring);
        // A recount shows an error box when it meets a band outside the rules; none here means
        // that no round was cut short that way.
        EXPECT_EQ(errorBoxesShown(), 0);
    }
}

// 13 and 14 are left out: they have no first band and are never scored, which ScoringUnscored
// tests.
INSTANTIATE_TEST_SUITE_P(BuiltIn, ScoringRandom, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15));

// The same with the two kinds that no built-in contest uses.
TEST_F(ScoringRandom, IncrementalAgreesWithRecountForNumbersAndGroups) {
    for (int kind : {MULT_DISTRICTS_AND_99X, MULT_GROUPS}) {
        // Puts the built-in rules back, so the second kind does not inherit changes from the
        // first. The row is edited before select, which already recounts under the selected rules.
        resetRules();
        gRules.rows[VEKKARON].multiplierKind = static_cast<int16_t>(kind);
        gRules.rows[VEKKARON].uncertainCountsAsMult = 0;
        std::mt19937 random(99u + static_cast<unsigned>(kind));
        resetLog();
        resetScoring();
        select(VEKKARON);
        int time = 500;
        for (int i = 0; i < 300; ++i) {
            time += static_cast<int>(random() % 3);
            Contact c{CALLS[random() % std::size(CALLS)], time % 1440, random() % 2 ? 80 : 40};
            c.numberRcvd = random() % 3 == 0 ? 990 + static_cast<int>(random() % 10) : static_cast<int>(random() % 999) + 1;
            c.groupRcvd = GROUPS[random() % std::size(GROUPS)];
            // The mark keeps its blank default, so no dupe can carry forced points and the Replace
            // step of the first test is not needed.
            add(c);
        }
        ScoringState incremental = gScoring;
        std::vector<uint8_t> flagsBefore;
        for (int i = 0; i < gLog.count; ++i) flagsBefore.push_back(flags(i));
        recountLog();
        for (int i = 0; i < gLog.count; ++i) ASSERT_EQ(flags(i), flagsBefore[i]) << "kind " << kind << " contact " << i;
        expectSameTallies(incremental, gScoring);
    }
}
// The recount's same-call chains, worked out pair by pair as the chain rule
// reads: each counted contact links forward to the next contact of its call,
// the forward links from every linked contact are followed, and each contact
// reached that repeats the first is a dupe.
std::vector<uint8_t> chainDupesPairByPair(int n) {
    // 0 can stand for "no link" because a forward link points past its own contact and so is at
    // least 1.
    std::vector<int> link(static_cast<size_t>(n), 0);
    std::vector<uint8_t> f(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) f[i] = isNotCounted(recordAt(i)) ? 0 : FLAG_COUNTED;
    std::vector<bool> linked(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if ((f[i] & FLAG_COUNTED) && sameCall(recordAt(i).call, recordAt(j).call)) {
                linked[i] = linked[j] = true;
                link[i] = j;
                // This backward link holds until j gets its turn and links forward. An uncounted j
                // never does, so the chain ends there: with 0, 1 and 2 of one call and 1
                // uncounted, link[1] stays 0 and 2 is not reached from 0.
                link[j] = i;
                break;
            }
    for (int i = 0; i < n; ++i) {
        if (!linked[i]) continue;
        // g only grows, so the walk ends at the first link that does not point forward. Each
        // contact reached is compared with the start, not with its neighbour: for 0, 1 and 2 of
        // one call, all counted, the pairs are 0-1 and 0-2, then 1-2 from the next start.
        for (int g = i; link[g] > g;) {
            g = link[g];
            if (isRepeatContact(i, g)) f[g] |= FLAG_DUPE;
        }
    }
    return f;
}

TEST_F(ScoringRandom, RecountChainsMatchThePairByPairRuleWithUncountedContacts) {
    const char* const calls[] = {"OH1AA", "oh1aa", "OH2BB", "OH2BB/P", "OH3CC"};
    const char marks[] = {' ', ' ', ' ', '?', '-', 'H', 'h', '7'};
    for (int contest : {VEKKARON, PERUSKILPAILU_CW, KUSORALLI}) {
        std::mt19937 random(7u + static_cast<unsigned>(contest));
        for (int round = 0; round < 20; ++round) {
            resetLog();
            resetScoring();
            gRules.selectedContest = static_cast<int16_t>(contest);
            const ContestRules& r = rules();
            int n = 2 + static_cast<int>(random() % 60);
            int time = 480;
            for (int i = 0; i < n; ++i) {
                time += static_cast<int>(random() % 5);
                put({calls[random() % std::size(calls)], time % 1440, (r.band2 != 0 && random() % 3 == 0) ? r.band2 : r.band1,
                     marks[random() % std::size(marks)]});
            }
            // Worked out while the record flags are still zero, so nothing from the recount can
            // leak into the expected values.
            std::vector<uint8_t> expected = chainDupesPairByPair(n);
            recountLog();
            // The mask includes FLAG_LINKED, which the pair-by-pair version never sets, so a
            // recount that left it in a record would fail here. Points and multiplier bits are not
            // compared.
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(flags(i) & (FLAG_DUPE | FLAG_COUNTED | FLAG_LINKED), expected[i])
                    << "contest " << contest << " round " << round << " contact " << i;
        }
    }
}
}  // namespace
