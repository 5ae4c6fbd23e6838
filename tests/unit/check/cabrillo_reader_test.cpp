// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo reader: recognition by content, header tags, QSO lines split
// into their sides, damaged lines named by line number.
#include <gtest/gtest.h>

#include <string>

#include "check/cabrillo_reader.h"

namespace {
// Returns the log whatever the verdict was. A caller that passes no isCabrillo pointer does not
// learn of a refusal except through what the log holds.
CabrilloLog read(const std::string& text, bool* isCabrillo = nullptr) {
    CabrilloLog log;
    bool ok = readCabrillo(reinterpret_cast<const uint8_t*>(text.data()), text.size(), log);
    if (isCabrillo) *isCabrillo = ok;
    return log;
}
}  // namespace

// A byte order mark, blank lines, leading spaces and small letters before or in the tag do not
// matter, and the tag needs no line end after it. A QSO line alone is not enough, nor is a tag cut
// short.
TEST(CabrilloReader, RecognisesTheLogByItsFirstTagOnly) {
    const struct {
        const char* text;
        bool cabrillo;
    } cases[] = {
        {"START-OF-LOG: 3.0\nEND-OF-LOG:\n", true},
        {"\xEF\xBB\xBF\r\n\r\n  start-of-log: 2.0\r\n", true},
        {"START-OF-LOG:", true},
        {"QSO:  3500 CW 2026-09-12 0500 OH2A 599 1 OH5B 599 2\n", false},
        {"Karvelo lokitiedosto:\n\r", false},
        {"", false},
        {"START-OF-LO", false},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(looksLikeCabrillo(reinterpret_cast<const uint8_t*>(text.data()), text.size()), c.cabrillo)
            << c.text;
    }
}

// Calls come back in capitals, while the name keeps its case and its angle brackets. The QSO line
// after END-OF-LOG is ignored, which leaves three contacts.
TEST(CabrilloReader, ReadsTheHeaderAndSplitsEachSide) {
    CabrilloLog log = read(
        "START-OF-LOG: 3.0\r\n"
        "CALLSIGN: oh2aaa\r\n"
        "NAME: Matti <Meikäläinen>\r\n"
        "CONTEST: SYYSOTTELU\r\n"
        "QSO:  3500 CW 2026-09-12 0500 OH2AAA        599 001 ABCDE  OH5BBB        599 002 XYZAB\r\n"
        "QSO:  7000 CW 2026-09-12 0501 OH2AAA        599 003        oh6ccc        599 004 1\r\n"
        "X-QSO:  7000 CW 2026-09-12 0502 OH2AAA      599 005        OH7DDD        599 006\r\n"
        "QSO:  7000 CW 2026-09-12 0503 OH2AAA        599 007        OH8EEE        599 008\r\n"
        "END-OF-LOG:\r\n"
        "QSO:  7000 CW 2026-09-12 0504 OH2AAA        599 009        OH9FFF        599 010\r\n");
    EXPECT_EQ(log.version, "3.0");
    EXPECT_EQ(log.callsign, "OH2AAA");
    EXPECT_EQ(log.name, "Matti <Meikäläinen>");
    EXPECT_EQ(log.contest, "SYYSOTTELU");
    EXPECT_TRUE(log.endSeen);
    ASSERT_EQ(log.qsos.size(), 3u);
    const CabrilloQso& q = log.qsos[0];
    EXPECT_EQ(q.line, 5);
    EXPECT_EQ(q.frequency, "3500");
    EXPECT_EQ(q.date, "2026-09-12");
    EXPECT_EQ(q.time, "0500");
    EXPECT_EQ(q.workedCall, "OH5BBB");
    // Seven fields follow the own call here, so the fourth is the worked call, with three fields
    // on each side.
    EXPECT_EQ(q.sent, (std::vector<std::string>{"599", "001", "ABCDE"}));
    EXPECT_EQ(q.received, (std::vector<std::string>{"599", "002", "XYZAB"}));
    // An even count of fields after the own call ends in the transmitter.
    EXPECT_EQ(log.qsos[1].workedCall, "OH6CCC");
    // Six fields follow the own call: the final "1" is dropped, and the middle one of the
    // remaining five is the call.
    EXPECT_EQ(log.qsos[1].received, (std::vector<std::string>{"599", "004"}));
    EXPECT_EQ(log.qsos[2].line, 8);  // the X-QSO line is no contact
    EXPECT_TRUE(log.problems.empty());
}

// A line with a single field after the own call becomes a problem entry, and the next line is
// still read. The absent END-OF-LOG only leaves endSeen false; it adds no problem of its own.
TEST(CabrilloReader, NamesAShortLineByItsNumberAndGoesOn) {
    CabrilloLog log = read(
        "\n\nSTART-OF-LOG: 3.0\n"
        "CALLSIGN: OH2AAA\n"
        "QSO:  3500 CW 2026-09-12 0500 OH2AAA 599\n"
        "QSO:  3500 CW 2026-09-12 0501 OH2AAA 599 1 OH5BBB 599 2\n");
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_EQ(log.problems[0].line, 5);  // the two blank lines before the first tag count
    ASSERT_EQ(log.qsos.size(), 1u);
    EXPECT_EQ(log.qsos[0].line, 6);
    EXPECT_FALSE(log.endSeen);
}

TEST(CabrilloReader, RefusesWhatIsNoCabrilloLog) {
    // Starts as true so that the expectation can pass only if the reader's refusal was really
    // written to it.
    bool isCabrillo = true;
    read("QSO: 3500 CW 2026-09-12 0500 OH2AAA 599 1 OH5BBB 599 2\n", &isCabrillo);
    EXPECT_FALSE(isCabrillo);
}
