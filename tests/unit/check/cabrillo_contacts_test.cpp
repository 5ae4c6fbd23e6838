// SPDX-License-Identifier: GPL-3.0-or-later
// QSO lines as contacts of a contest: fields by the message, placeholders,
// bands, times; damaged lines with their reasons; and the program's own
// Cabrillo export read back contact by contact.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "check/cabrillo_contacts.h"
#include "check/cabrillo_reader.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "print/export_cabrillo_adif.h"
#include "rules/scoring.h"

namespace {
// These three are indexes into BUILTIN_CONTESTS, and SYYSOTTELU also goes into
// gRules.selectedContest. Reordering that table would silently make the tests read the lines by
// another contest's message.
constexpr int SYYSOTTELU = 2;     // serial number and group
constexpr int KUNTAKILPAILU = 0;  // municipality number only
constexpr int ZONE = 14;          // group only
// Local time is UTC plus 180 minutes under this rule. The export test subtracts the same three
// hours, so the two values have to change together.
const ZoneRule HELSINKI_SUMMER{true, 3};

// Wraps one QSO line in a minimal log and runs it through both stages, the reader and then the
// conversion to a contact. When the text is not recognised as Cabrillo at all, reason keeps
// whatever the caller had in it.
bool contactOf(const std::string& line, int contest, CheckedContact& c, std::string& reason) {
    std::string text = "START-OF-LOG: 3.0\nCALLSIGN: OH2AAA\n" + line + "\n";
    CabrilloLog log;
    if (!readCabrillo(reinterpret_cast<const uint8_t*>(text.data()), text.size(), log)) return false;
    // A line the reader itself rejects yields no entry in qsos, so the reason is fetched from its
    // problem list. Callers thus get a reason the same way whichever stage refused the line.
    if (log.qsos.size() != 1) {
        reason = log.problems.empty() ? "" : log.problems[0].reason;
        return false;
    }
    return cabrilloContact(log.qsos[0], BUILTIN_CONTESTS[contest], HELSINKI_SUMMER, c, reason);
}
}  // namespace

// The contest decides what a bare field means: "16" is a group in ZONE, with the number left at
// -1, while "091" in KUNTAKILPAILU is number 91 with no group. A missing report is 0, a missing
// number -1 and a missing group "". Present groups are padded with spaces to five characters, and
// an underscore stands for a space, so "AB_DE" reads as "AB DE". A number of 0 or 000 counts as
// missing, but a group "0" is kept.
TEST(CabrilloContacts, ReadsTheFieldsByTheContestsMessage) {
    const struct {
        const char* line;
        int contest;
        // The frequency column mixes kilohertz with short band names: 7012 gives 40, while 144, 50
        // and 1.2G give 2, 6 and 23.
        int band, rstSent, numberSent;
        const char* groupSent;
        int rstRcvd, numberRcvd;
        const char* groupRcvd;
    } cases[] = {
        {"QSO:  3500 CW 2026-09-12 0700 OH2AAA 599 001 ABCDE OH5BBB 579 017 XYZ", SYYSOTTELU, 80, 599, 1, "ABCDE",
         579, 17, "XYZ  "},
        {"QSO:  7012 CW 2026-09-12 0700 OH2AAA 001 ABCDE OH5BBB 017 XYZAB", SYYSOTTELU, 40, 0, 1, "ABCDE", 0, 17,
         "XYZAB"},
        {"QSO:  3500 CW 2026-09-12 0700 OH2AAA 599 - - OH5BBB - 017 AB_DE", SYYSOTTELU, 80, 599, -1, "", 0, 17,
         "AB DE"},
        {"QSO:  3520 CW 2026-09-12 0700 OH2AAA 599 091 OH5BBB 599 545", KUNTAKILPAILU, 80, 599, 91, "", 599, 545, ""},
        {"QSO:   144 PH 2026-09-12 0700 OH2AAA 59 16 OH5BBB 59 0", ZONE, 2, 59, -1, "16   ", 59, -1, "0    "},
        {"QSO:  1.2G PH 2026-09-12 0700 OH2AAA 59 16 OH5BBB 59 16", ZONE, 23, 59, -1, "16   ", 59, -1, "16   "},
        {"QSO:    50 CW 2026-09-12 0700 OH2AAA 599 000 OH5BBB 599 0", KUNTAKILPAILU, 6, 599, -1, "", 599, -1, ""},
    };
    for (const auto& c : cases) {
        CheckedContact got;
        std::string reason;
        // ASSERT ends the whole test at the first refused line, because the field comparisons
        // below mean nothing for a record that was not filled in.
        ASSERT_TRUE(contactOf(c.line, c.contest, got, reason)) << c.line << ": " << reason;
        const QsoRecord& r = got.record;
        EXPECT_EQ(r.band, c.band) << c.line;
        EXPECT_EQ(r.rstSent, c.rstSent) << c.line;
        EXPECT_EQ(r.numberSent, c.numberSent) << c.line;
        EXPECT_STREQ(r.groupSent, c.groupSent) << c.line;
        EXPECT_EQ(r.rstRcvd, c.rstRcvd) << c.line;
        EXPECT_EQ(r.numberRcvd, c.numberRcvd) << c.line;
        EXPECT_STREQ(r.groupRcvd, c.groupRcvd) << c.line;
        EXPECT_STREQ(r.call, "OH5BBB");
    }
}

// The length limit has to count characters, not bytes: JÄRVI takes six bytes in UTF-8 and would
// otherwise fail the limit of five that the damaged-line test expects.
TEST(CabrilloContacts, AGroupWithLettersLikeAeIsFiveCharactersInUtf8OrLatin1) {
    // JÄRVI as N1MM writes it (UTF-8), as an older logger writes it
    // (Latin-1), and jÄrvi in small letters: the log's JÄRVI in code page 437.
    const char* lines[] = {
        "QSO: 3500 CW 2026-09-12 0700 OH2AAA 599 001 P\xC3\x84IVI OH5BBB 599 017 J\xC3\x84RVI",
        "QSO: 3500 CW 2026-09-12 0700 OH2AAA 599 001 P\xC4IVI OH5BBB 599 017 J\xC4RVI",
        "QSO: 3500 CW 2026-09-12 0700 OH2AAA 599 001 p\xC3\x84ivi OH5BBB 599 017 j\xC3\x84rvi",
    };
    for (const char* line : lines) {
        CheckedContact got;
        std::string reason;
        ASSERT_TRUE(contactOf(line, SYYSOTTELU, got, reason)) << line << ": " << reason;
        EXPECT_STREQ(got.record.groupSent, "P\x8EIVI") << line;
        EXPECT_STREQ(got.record.groupRcvd, "J\x8ERVI") << line;
    }
}

// 21:30 UTC is minute 1290; adding 180 gives 1470, which is 30 after taking off the 1440 minutes
// of a day.
TEST(CabrilloContacts, TimesAreUtcAndTheirLocalTimeGivesThePeriod) {
    CheckedContact c;
    std::string reason;
    ASSERT_TRUE(contactOf("QSO: 3500 CW 2026-09-12 2130 OH2AAA 599 1 A OH5BBB 599 2 B", SYYSOTTELU, c, reason));
    EXPECT_EQ(c.record.time, 30);  // 00:30 local on the next day
    // Unlike record.time, these two do not wrap at midnight, so their difference is the full
    // offset even though the local date is a day later.
    EXPECT_EQ(c.local - c.utc, 180);
}

// Each line is meant to fail on one field, for example minute 60 in "0760", or the five fields
// "599 1 A B C" where the message has room for report, number and group.
TEST(CabrilloContacts, NamesWhatIsWrongInADamagedLine) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"QSO: 9999 CW 2026-09-12 0700 OH2AAA 599 1 A OH5BBB 599 2 B", "taajuus"},
        {"QSO: 3500 CW 12-09-2026 0700 OH2AAA 599 1 A OH5BBB 599 2 B", "päivämäärä"},
        {"QSO: 3500 CW 2026-09-12 0760 OH2AAA 599 1 A OH5BBB 599 2 B", "aika"},
        {"QSO: 3500 CW 2026-09-12 0700 OH2AAA 599 1 A OH5<B> 599 2 B", "kutsu"},
        {"QSO: 3500 CW 2026-09-12 0700 OH2AAA 599 1 A B C OH5BBB 599 2 B C D", "kenttiä on 5"},
        {"QSO: 3500 CW 2026-09-12 0700 OH2AAA 599 1 A OH5BBB 599 X B", "numero \"X\""},
        {"QSO: 3500 CW 2026-09-12 0700 OH2AAA 599 1 A OH5BBB 599 2 ABCDEF", "yli 5"},
        {"QSO: 3500 CW 2026-09-12 0700 OH2AAA 5x9 1 A OH5BBB 599 2 B", "raportti"},
    };
    for (const auto& c : cases) {
        CheckedContact got;
        std::string reason;
        EXPECT_FALSE(contactOf(c.line, SYYSOTTELU, got, reason)) << c.line;
        // Only a fragment is searched for, enough to show which field was blamed, so the wording
        // around it may change.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.line << ": " << reason;
    }
}

TEST(CabrilloContacts, TheProgramsOwnExportReadsBackContactByContact) {
    // The log, rules and settings are globals shared by all tests in the process, so they are
    // reset before this test sets its own values.
    resetLog(LOG_CAPACITY_LIMIT);
    resetRules();
    resetSettings();
    resetScoring();
    gRules.selectedContest = SYYSOTTELU;
    std::strcpy(gUserInfo.ownCall, "OH2AAA");
    gLog.contestDay = 12;
    gLog.contestMonth = 9;
    gLog.contestYear = 126;
    // The rows cross local midnight: times run 1430, 1435, 5, 10. Three hours earlier they all
    // fall on one UTC day, 20:50 to 21:10. The second row has no received report, number or group,
    // which exercises the placeholders.
    const struct {
        int time;
        const char* call;
        int rstRcvd, numberRcvd;
        const char* groupRcvd;
        int band;
    } rows[] = {
        {23 * 60 + 50, "OH5BBB", 599, 12, "KALLE", 80}, {23 * 60 + 55, "OH6CCC", 0, -1, "", 40},
        {5, "OH7DDD", 579, 3, "AB C ", 80},              {10, "OH8EEE/P", 599, 400, "OLJY ", 40},
    };
    int n = 0;
    for (const auto& row : rows) {
        // n is already raised when the lines below use it, so it is the row number counted from 1:
        // numberSent runs from 1 to 4, and n == 2 means the second row.
        QsoRecord& r = recordAt(n++);
        std::memset(&r, 0, sizeof r);
        r.time = static_cast<uint16_t>(row.time);
        std::strcpy(r.call, row.call);
        r.rstSent = 599;
        r.numberSent = static_cast<int16_t>(n);
        std::strcpy(r.groupSent, n == 2 ? "" : "OMA  ");
        r.rstRcvd = static_cast<int16_t>(row.rstRcvd);
        r.numberRcvd = static_cast<int16_t>(row.numberRcvd);
        std::strcpy(r.groupRcvd, row.groupRcvd);
        r.mark = ' ';
        r.band = static_cast<int16_t>(row.band);
    }
    gLog.count = n;
    gLog.lastRowWaiting = false;
    UtcExportChoice choice{};
    choice.hoursToSubtract = 3;
    std::strcpy(choice.contestName, "Viitosten Syysottelu");
    // The call receives only the choice, so the rows, their count, the date and the own call must
    // be in the globals before it.
    std::string text = cabrilloText(choice);
    CabrilloLog log;
    ASSERT_TRUE(readCabrillo(reinterpret_cast<const uint8_t*>(text.data()), text.size(), log));
    ASSERT_TRUE(log.problems.empty());
    // The loop below indexes qsos up to n, so a differing count must stop the test here.
    ASSERT_EQ(log.qsos.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        CheckedContact c;
        std::string reason;
        // currentRules() follows the selectedContest set above, so the lines are read by the same
        // contest they were exported under.
        ASSERT_TRUE(cabrilloContact(log.qsos[static_cast<size_t>(i)], currentRules(), HELSINKI_SUMMER, c, reason))
            << reason;
        const QsoRecord& want = recordAt(i);
        const QsoRecord& got = c.record;
        EXPECT_EQ(got.time, want.time);
        EXPECT_STREQ(got.call, want.call);
        EXPECT_EQ(got.band, want.band);
        EXPECT_EQ(got.rstRcvd, want.rstRcvd);
        EXPECT_EQ(got.numberSent, want.numberSent);
        EXPECT_EQ(got.numberRcvd, want.numberRcvd);
        // The fifth character is left out of the comparison: KALLE is compared as KALL. An empty
        // group works too, since substr accepts position 0 in an empty string.
        EXPECT_EQ(std::string(got.groupRcvd, std::strlen(got.groupRcvd)).substr(0, 4),
                  std::string(want.groupRcvd).substr(0, 4)) << i;
        // For the sent group only presence is compared: empty in the second row, filled in the
        // others.
        EXPECT_EQ(got.groupSent[0] == 0, want.groupSent[0] == 0) << i;
    }
}
