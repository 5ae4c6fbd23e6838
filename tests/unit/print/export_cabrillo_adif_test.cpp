// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo and ADIF exports: UTC dates and times over midnight and over
// the turn of the year, the hours prefilled from the machine's zone and
// gmtOffsetHours, the ASCII stand-ins of the Finnish letters, Cabrillo's
// fixed columns and header, ADIF's byte lengths and exchange fields, and the
// whole file through both dialogs.
#include "print/export_fixture.h"
#include "model/zone_fixture.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "model/cabrillo_fields.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "print/ascii_text.h"
#include "print/export_cabrillo_adif.h"
#include "print/export_utc.h"
#include "rules/scoring.h"
#include "ui/dialog_probe.h"

namespace {
using print_test::makeContact;
using print_test::readFile;
using print_test::typeText;

// Checks the exports at three depths: single lines and records built from a contact and a fixed
// UTC stamp, whole texts built from a log and a UtcExportChoice, and files written through the
// dialogs from queued keys. Contact times are minutes since midnight, so hm(23, 59) is 1439. The
// builders read the global rules, log and user information, so tests set those before the call.
// Where the zone matters, a ZoneFixture holds TZ until the test ends. Expected texts are ASCII
// though the inputs are CP437.
int hm(int h, int m) { return h * 60 + m; }

// Starts the tests from a contest with serial numbers and both message parts: messageContent 1 is
// the number, 2 the group, 3 both. Tests override single fields after that.
class ExportUtcTest : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        std::snprintf(rules().name, sizeof rules().name, "%s", "OH-Kevätkilpailu"_cp);
        rules().numberType = 1;  // serial numbers
        rules().messageContent = 3;
        rules().groupLength = 5;
        rules().extraOption = 0;
        std::snprintf(gUserInfo.ownCall, sizeof gUserInfo.ownCall, "OH2XX");
        waitingNumberSent = 4;
    }
};

// The log's clock minus gmtOffsetHours is the machine's clock, and the zone is looked up at that
// moment. With -2, a log time of 10:00 is 12:00 on the machine, in winter, so 2 - 2 = 0. With +1,
// 10:00 in May is 09:00, in summer, so 3 + 1 = 4.
TEST_F(ExportUtcTest, HoursToSubtractAreTheZoneAtTheFirstContactPlusGmtOffset) {
    ZoneFixture zone(FINNISH_ZONE);
    const struct {
        const char* label;
        // Years count from 1900: 126 is 2026.
        int day, month, year;
        int firstTime;  // -1: empty log
        int gmtOffset;
        int expected;
    } cases[] = {
        {"summer, log in the machine's time", 14, 5, 92, hm(23, 0), 0, 3},
        {"winter", 12, 3, 92, hm(10, 0), 0, 2},
        {"machine on Finnish time, log kept in UTC with -2", 12, 3, 92, hm(10, 0), -2, 0},
        {"machine on Finnish time, log an hour ahead", 14, 5, 92, hm(10, 0), 1, 4},
        {"empty log: noon of the contest date", 14, 5, 92, -1, 0, 3},
        {"summer time begins at 03:00 on 29.3.1992: before", 29, 3, 92, hm(2, 30), 0, 2},
        {"summer time begins at 03:00 on 29.3.1992: after", 29, 3, 92, hm(5, 0), 0, 3},
        // Log 01:00 on 30.3. with +3 is the machine's 22:00 on 29.3., already summer.
        {"gmtOffsetHours moves the machine's moment to the day before", 30, 3, 92, hm(1, 0), 3, 6},
        {"2026 in summer", 14, 5, 126, hm(12, 0), 0, 3},
        {"summer time ends at 04:00 on 25.10.2026: 03:30 first in summer time", 25, 10, 126, hm(3, 30), 0, 3},
        {"summer time ends at 04:00 on 25.10.2026: after", 25, 10, 126, hm(4, 0), 0, 2},
        {"the hour skipped on 29.3.2026 keeps winter time", 29, 3, 126, hm(3, 30), 0, 2},
    };
    for (const auto& c : cases) {
        gLog.contestDay = static_cast<int16_t>(c.day);
        gLog.contestMonth = static_cast<int16_t>(c.month);
        gLog.contestYear = static_cast<int16_t>(c.year);
        gSettings.gmtOffsetHours = static_cast<int16_t>(c.gmtOffset);
        // An empty log has no contact to take the moment from, so the contest date alone has to
        // do.
        if (c.firstTime < 0) setLog({}, true);
        else setLog({makeContact(c.firstTime, "OH1AA", 599, 1, "", 599, 1, "", 80, 0)});
        EXPECT_EQ(defaultHoursToSubtract(), c.expected) << c.label;
    }
}

// Summer time ends at 04:00 on 25.10.2026. The prefilled 3 hours left as
// they are mean the zone at each contact; a typed number holds for all.
TEST_F(ExportUtcTest, HoursLeftAsPrefilledFollowTheZoneATypedNumberHoldsForAll) {
    // With the prefill kept, 03:50 is still summer time and loses 3 hours, giving 00:50; 03:10
    // after it and 04:00 are winter time and lose 2, giving 01:10 and 02:00. A typed 2 turns the
    // first into 01:50, and a typed 4 takes it back over midnight to 23:50.
    ZoneFixture zone(FINNISH_ZONE);
    gLog.contestDay = 25;
    gLog.contestMonth = 10;
    gLog.contestYear = 126;
    setLog({makeContact(hm(3, 50), "OH1ABC", 599, 1, "", 599, 1, "", 80, 0),
            makeContact(hm(3, 10), "OH2ABC", 599, 2, "", 599, 2, "", 80, 0),
            makeContact(hm(4, 0), "OH3ABC", 599, 3, "", 599, 3, "", 80, 0)},
           true);
    const struct {
        const char* typed;  // null: the prefilled hours left as they are
        std::vector<std::string> times;
    } cases[] = {
        {nullptr, {"0050", "0110", "0200"}},
        {"2", {"0150", "0110", "0200"}},
        {"4", {"2350", "2310", "0000"}},
    };
    for (const auto& c : cases) {
        dialogProbeScreens().clear();
        typeText("KISA");
        queueTestKeys({KEY_ENTER});
        if (c.typed) {
            // Removes the prefilled 3, so that the typed digit is the whole number.
            queueTestKeys({KEY_DEL});
            typeText(c.typed);
        }
        queueTestKeys({KEY_ENTER});
        ASSERT_TRUE(exportCabrillo());
        // The prefill depends on the first contact, so it is 3 in all three rounds; the blank
        // after it rules out a longer number.
        EXPECT_TRUE(dialogProbeSawText("Lokin ajoista vähennetään tunteja: 3 "_cp));
        std::string file = readFile("KISA.LOG");
        std::vector<std::string> times;
        // A match is the line break before a QSO line; the line begins one further on and its time
        // stands at column 25, four digits wide. Stepping p past the match keeps the search from
        // finding it again.
        for (size_t p = 0; (p = file.find("\nQSO: ", p)) != std::string::npos; ++p)
            times.push_back(file.substr(p + 1 + 25, 4));
        EXPECT_EQ(times, c.times) << (c.typed ? c.typed : "prefilled");
    }
}

// One CP437 byte can become two letters (æ to ae, ß to ss), so a text can grow: Straße goes from 6
// bytes to 7. Tabs and line breaks become one blank each, which keeps a value from breaking the
// line it is written in, and line-drawing characters become question marks.
TEST(AsciiText, FinnishAndOtherLettersBecomeTheirBaseLetters) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Mäkelä Åke Öljymäki"_cp, "Makela Ake Oljymaki"},
        {"ÄÖÅäöå"_cp, "AOAaoa"},
        {"Müller Élise Çà ñ"_cp, "Muller Elise Ca n"},
        {"Sæ Æ"_cp, "Sae AE"},
        {"Straße"_cp, "Strasse"},
        {"a\tb\rc\nd", "a b c d"},
        {std::string("\xB3\xDB"), "??"},
        {"OH2ABC/P 599", "OH2ABC/P 599"},
    };
    for (const auto& c : cases) EXPECT_EQ(asciiText(c.in.c_str()), c.out) << c.out;
}

// Columns count from 0. A number or a group alone is padded to six columns, which puts the other
// station's call at 55; with both, three for the number, a blank and five for the group put it at
// 58. Numbers have at least three digits, so 7 is 007, while 1000 keeps four and moves the rest of
// the line one column to the right. Missing values become a dash and a blank inside a group an
// underscore, so no field disappears.
TEST_F(ExportUtcTest, CabrilloQsoLinesInFixedColumns) {
    // The time comes from this stamp; the contacts' own time is 0 and must not show.
    const UtcStamp utc{{1992, 5, 14}, 20, 5};
    const struct {
        const char* label;
        int numberType, messageContent, extraOption, mode;
        QsoRecord qso;
        std::string line;
    } cases[] = {
        {"serial and group, CW, 80 m", 1, 3, 0, 0, makeContact(0, "OH1ABC", 599, 7, "KALLE", 579, 12, "ÄÖ"_cp, 80, 0),
         "QSO:  3500 CW 1992-05-14 2005 OH2XX         599 007 KALLE OH1ABC        579 012 AO"},
        {"municipality number only, 40 m, dupe still listed", 0, 1, 0, 0,
         makeContact(0, "OH3XYZ", 599, 91, "", 599, 245, "", 40, FLAG_DUPE | FLAG_COUNTED),
         "QSO:  7000 CW 1992-05-14 2005 OH2XX         599 091    OH3XYZ        599 245"},
        {"group only, SSB reports of two digits, 2 m", 0, 2, 0, 1,
         makeContact(0, "OH5S", 59, NO_NUMBER, "15", 57, NO_NUMBER, "16", 2, 0),
         "QSO:   144 PH 1992-05-14 2005 OH2XX          59 15     OH5S           57 16"},
        {"WDT and TRA received, 70 cm", 0, 1, 1, 0, makeContact(0, "OH6W", 599, 5, "", 599, WDT_NUMBER, "", 70, 0),
         "QSO:   432 CW 1992-05-14 2005 OH2XX         599 005    OH6W          599 WDT"},
        {"no number received, an empty report, a band without a frequency", 1, 3, 0, 0,
         makeContact(0, "OH1ABCDEFG", 599, 1000, "KALLE", 0, NO_NUMBER, "", 99, 0),
         "QSO:     0 CW 1992-05-14 2005 OH2XX         599 1000 KALLE OH1ABCDEFG      - -   -"},
        {"empty group sent, incomplete group received, number only sent empty", 1, 3, 0, 0,
         makeContact(0, "OH8Q", 599, NO_NUMBER, "", 599, 3, "K LL", 80, 0),
         "QSO:  3500 CW 1992-05-14 2005 OH2XX         599 -   -     OH8Q          599 003 K_LL"},
        {"no call, no report sent", 0, 2, 0, 1, makeContact(0, "", 0, NO_NUMBER, "15", 59, NO_NUMBER, "", 6, 0),
         "QSO:    50 PH 1992-05-14 2005 OH2XX           - 15     -              59 -"},
        {"23 cm", 1, 1, 0, 0, makeContact(0, "OH7X", 599, 1, "", 599, 2, "", 23, 0),
         "QSO:  1.2G CW 1992-05-14 2005 OH2XX         599 001    OH7X          599 002"},
    };
    for (const auto& c : cases) {
        rules().numberType = static_cast<int16_t>(c.numberType);
        rules().messageContent = static_cast<int16_t>(c.messageContent);
        rules().extraOption = static_cast<int16_t>(c.extraOption);
        gLog.contestMode = static_cast<int16_t>(c.mode);
        // Only the expected text is trimmed, so cabrilloQsoLine has to end right after its last
        // value, with no padding before the line break.
        std::string expected = c.line;
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        EXPECT_EQ(cabrilloQsoLine(c.qso, utc), expected + "\n") << c.label;
    }
}

TEST_F(ExportUtcTest, CabrilloQsoColumnsStayPutWhateverTheValues) {
    const UtcStamp utc{{1992, 5, 14}, 0, 0};
    // The pair sets short values against long ones that still fit: reports of 5 and 599, groups of
    // one and five letters, calls of four and ten characters.
    for (const QsoRecord& q : {makeContact(0, "OH1A", 599, 1, "A", 5, 1, "B", 80, 0),
                               makeContact(0, "OH1ABCDEFG", 5, 999, "ABCDE", 599, 999, "ABCDE", 160, 0)}) {
        std::string line = cabrilloQsoLine(q, utc);
        EXPECT_EQ(line.substr(0, 5), "QSO: ");
        EXPECT_EQ(line.substr(11, 2), "CW");
        EXPECT_EQ(line.substr(14, 10), "1992-05-14");
        EXPECT_EQ(line.substr(25, 4), "0000");
        EXPECT_EQ(line.substr(30, 13), "OH2XX        ");
        EXPECT_EQ(line.substr(44, 3), q.rstSent == 5 ? "  5" : "599");
        EXPECT_EQ(line.substr(57, 1), " ") << "the sent exchange fills columns 49-57";
        EXPECT_EQ(line.substr(58, 13).substr(0, 4), std::string(q.call).substr(0, 4));
    }
}

// Every QSO line of a file has the same number of fields, however empty the
// contacts are, so that a reader can split each side by the contest's message.
TEST_F(ExportUtcTest, EveryCabrilloQsoLineHasTheSameFields) {
    const std::initializer_list<QsoRecord> contacts = {
        makeContact(hm(10, 0), "OH1ABC", 599, 7, "KALLE", 579, 12, "PEKKA", 80, 0),
        makeContact(hm(10, 1), "OH1ABD", 0, NO_NUMBER, "", 0, NO_NUMBER, "", 40, 0),
        makeContact(hm(10, 2), "", 599, 1, "", 599, NO_NUMBER, "AB CD", 99, 0),
        makeContact(hm(10, 3), "OH1ABE", 5, 1000, "K", 599, 0, "", 2, 0),
    };
    for (int content : {1, 2, 3}) {
        rules().messageContent = static_cast<int16_t>(content);
        setLog(contacts, true);
        UtcExportChoice choice{2, {}};
        std::string text = cabrilloText(choice);
        const CabrilloSideLayout side = cabrilloWrittenLayout(content);
        size_t lines = 0;
        for (size_t p = 0; (p = text.find("QSO:", p)) != std::string::npos; ++p) {
            std::string line = text.substr(p, text.find('\n', p) - p);
            std::vector<std::string> fields = cabrilloSplitFields(line);
            // The tag, five fields up to the own call, the other call, then report and exchange
            // for both sides. With number and group that is 1 + 5 + 1 + 2 x 3 = 13, with one of
            // them 11. A blank left inside a group such as AB CD would make one more.
            EXPECT_EQ(fields.size(), 1u + 5u + 1u + 2u * side.count) << content << ": " << line;
            ++lines;
        }
        // Shows that the loop really met the contacts; without lines it would pass having checked
        // nothing.
        EXPECT_EQ(lines, contacts.size());
    }
}

// The limits belong to the lower class: 5 watts is still QRP and 100 still LOW. 0 watts returns
// null, and the header then leaves the line out.
TEST(CabrilloPower, CategoryByWatts) {
    const struct {
        int watts;
        const char* category;
    } cases[] = {{0, nullptr}, {1, "QRP"}, {5, "QRP"}, {6, "LOW"}, {100, "LOW"}, {101, "HIGH"}, {9999, "HIGH"}};
    for (const auto& c : cases) {
        const char* got = cabrilloPowerCategory(c.watts);
        if (c.category == nullptr) EXPECT_EQ(got, nullptr) << c.watts;
        else EXPECT_STREQ(got, c.category) << c.watts;
    }
}

TEST_F(ExportUtcTest, CabrilloFileHeaderQsoLinesAndEnd) {
    std::snprintf(gUserInfo.operatorName, sizeof gUserInfo.operatorName, "%s", "Pekka Mäkelä"_cp);
    std::snprintf(gUserInfo.address1, sizeof gUserInfo.address1, "%s", "Kätkäläntie 5"_cp);
    std::snprintf(gUserInfo.address3, sizeof gUserInfo.address3, "%s", "00100 HELSINKI");
    gUserInfo.powerWatts = 100;
    gScoring.totals.score = 1234;
    setLog({makeContact(hm(23, 59), "OH1ABC", 599, 1, "KALLE", 599, 12, "PEKKA", 80, FLAG_COUNTED | 5),
            makeContact(hm(0, 1), "OH1ABC", 599, 2, "PEKKA", 599, 13, "JUSSI", 80, FLAG_DUPE)},
           true);
    // Both contacts end up on 14.5. in UTC: 23:59 becomes 20:59, and 00:01, being earlier than the
    // contact before it, belongs to 15.5. and goes back to 21:01 the evening before.
    UtcExportChoice choice{3, {}};
    std::snprintf(choice.contestName, sizeof choice.contestName, "%s", "OH-Kevätkilpailu"_cp);
    // The text has bare line feeds here; the carriage returns are there once the file is written.
    // address2, not set here, gives no line, and the duplicate contact is listed like the other.
    EXPECT_EQ(cabrilloText(choice),
              "START-OF-LOG: 3.0\n"
              "CONTEST: OH-Kevatkilpailu\n"
              "CALLSIGN: OH2XX\n"
              "CATEGORY-OPERATOR: SINGLE-OP\n"
              "CATEGORY-MODE: CW\n"
              "CATEGORY-POWER: LOW\n"
              "CLAIMED-SCORE: 1234\n"
              "NAME: Pekka Makela\n"
              "ADDRESS: Katkalantie 5\n"
              "ADDRESS: 00100 HELSINKI\n"
              "CREATED-BY: KARVELO 3.1\n"
              "QSO:  3500 CW 1992-05-14 2059 OH2XX         599 001 KALLE OH1ABC        599 012 PEKKA\n"
              "QSO:  3500 CW 1992-05-14 2101 OH2XX         599 002 PEKKA OH1ABC        599 013 JUSSI\n"
              "END-OF-LOG:\n");
    // Empty values have to take their header lines with them, not leave a bare tag.
    gUserInfo.powerWatts = 0;
    gUserInfo.operatorName[0] = 0;
    gUserInfo.address1[0] = gUserInfo.address3[0] = 0;
    gLog.contestMode = 1;
    std::string text = cabrilloText(choice);
    EXPECT_EQ(text.find("CATEGORY-POWER"), std::string::npos);
    EXPECT_EQ(text.find("NAME:"), std::string::npos);
    EXPECT_EQ(text.find("ADDRESS:"), std::string::npos);
    // The same mode has two names: SSB in the header, PH in the QSO lines.
    EXPECT_NE(text.find("CATEGORY-MODE: SSB\n"), std::string::npos);
    EXPECT_NE(text.find("QSO:  3500 PH "), std::string::npos);
}

// ADIF fields as "<NAME:length>value": the parts of a record, in order.
std::vector<std::string> adifFields(const std::string& record) {
    // Values are cut by their declared length, not by the next tag, so a wrong length shows up in
    // the comparison: <CALL:6>OH1ABC gives CALL=OH1ABC, and a 5 there would give CALL=OH1AB. The
    // blank between fields is passed over by the search for the next tag.
    std::vector<std::string> out;
    size_t p = 0;
    while ((p = record.find('<', p)) != std::string::npos) {
        size_t colon = record.find(':', p), close = record.find('>', p);
        if (close == std::string::npos) break;
        // For <EOR> the first colon found, if there is one, belongs to a later tag, hence the
        // comparison with the closing bracket. Such tags are kept whole, brackets included.
        if (colon == std::string::npos || colon > close) {  // <EOR>, <EOH>
            out.push_back(record.substr(p, close - p + 1));
            p = close + 1;
            continue;
        }
        size_t length = std::stoul(record.substr(colon + 1, close - colon - 1));
        out.push_back(record.substr(p + 1, colon - p - 1) + "=" + record.substr(close + 1, length));
        p = close + 1 + length;
    }
    return out;
}

// Under serial numbers the number goes into STX or SRX as a plain number, 7 and not 007.
// Municipality numbers (numberType 0) go into the text fields with three digits and the group
// after a blank: 91 and Sæ give 091 Sae, 7 bytes. WDT is no number, so it goes into SRX_STRING
// even under serial numbers. With messageContent 2 the contact's number 3 is not written at all. A
// missing band or report takes its field with it.
TEST_F(ExportUtcTest, AdifRecordsCarryEveryFieldWithByteLengths) {
    const UtcStamp utc{{1992, 5, 15}, 0, 7};
    const struct {
        const char* label;
        int numberType, messageContent, extraOption, mode;
        QsoRecord qso;
        std::string record;
    } cases[] = {
        {"serial numbers and groups", 1, 3, 0, 0, makeContact(0, "OH1ABC", 599, 7, "KALLE", 579, 12, "ÄÖ"_cp, 80, 0),
         "<CALL:6>OH1ABC <QSO_DATE:8>19920515 <TIME_ON:4>0007 <BAND:3>80m <MODE:2>CW <RST_SENT:3>599 "
         "<RST_RCVD:3>579 <STX:1>7 <SRX:2>12 <STX_STRING:5>KALLE <SRX_STRING:2>AO <STATION_CALLSIGN:5>OH2XX "
         "<CONTEST_ID:16>OH-Kevatkilpailu <EOR>\n"},
        {"municipality numbers are texts with their zeros", 0, 3, 0, 0,
         makeContact(0, "OH3XYZ", 599, 91, "Sæ"_cp, 599, 5, "", 40, FLAG_DUPE),
         "<CALL:6>OH3XYZ <QSO_DATE:8>19920515 <TIME_ON:4>0007 <BAND:3>40m <MODE:2>CW <RST_SENT:3>599 "
         "<RST_RCVD:3>599 <STX_STRING:7>091 Sae <SRX_STRING:3>005 <STATION_CALLSIGN:5>OH2XX "
         "<CONTEST_ID:16>OH-Kevatkilpailu <EOR>\n"},
        {"SSB, group only, no band name, no received report", 1, 2, 0, 1,
         makeContact(0, "OH5S", 59, 3, "15", 0, NO_NUMBER, "16", 99, 0),
         "<CALL:4>OH5S <QSO_DATE:8>19920515 <TIME_ON:4>0007 <MODE:3>SSB <RST_SENT:2>59 "
         "<STX_STRING:2>15 <SRX_STRING:2>16 <STATION_CALLSIGN:5>OH2XX <CONTEST_ID:16>OH-Kevatkilpailu <EOR>\n"},
        {"groups padded with blanks as the log keeps them; a blank group is no field", 1, 3, 0, 0,
         makeContact(0, "OH1AA", 599, 1, "HEL  ", 599, 2, "     ", 80, 0),
         "<CALL:5>OH1AA <QSO_DATE:8>19920515 <TIME_ON:4>0007 <BAND:3>80m <MODE:2>CW <RST_SENT:3>599 "
         "<RST_RCVD:3>599 <STX:1>1 <SRX:1>2 <STX_STRING:3>HEL <STATION_CALLSIGN:5>OH2XX "
         "<CONTEST_ID:16>OH-Kevatkilpailu <EOR>\n"},
        {"WDT received under serial numbers goes into the text", 2, 1, 2, 0,
         makeContact(0, "OH6W", 599, 5, "", 599, WDT_NUMBER, "", 70, 0),
         "<CALL:4>OH6W <QSO_DATE:8>19920515 <TIME_ON:4>0007 <BAND:4>70cm <MODE:2>CW <RST_SENT:3>599 "
         "<RST_RCVD:3>599 <STX:1>5 <SRX_STRING:3>WDT <STATION_CALLSIGN:5>OH2XX "
         "<CONTEST_ID:16>OH-Kevatkilpailu <EOR>\n"},
    };
    for (const auto& c : cases) {
        rules().numberType = static_cast<int16_t>(c.numberType);
        rules().messageContent = static_cast<int16_t>(c.messageContent);
        rules().extraOption = static_cast<int16_t>(c.extraOption);
        gLog.contestMode = static_cast<int16_t>(c.mode);
        EXPECT_EQ(adifRecord(c.qso, utc, "OH-Kevatkilpailu"), c.record) << c.label;
    }
}

TEST_F(ExportUtcTest, AdifLengthsCountTheBytesWritten) {
    // "æ" and "ß" become two letters each: the length follows the bytes.
    std::string out;
    // Two CP437 bytes in, four ASCII bytes out; counting before the conversion would give 2.
    appendAdifField(out, "SRX_STRING", asciiText("æß"_cp));
    EXPECT_EQ(out, "<SRX_STRING:4>aess");
    appendAdifField(out, "STX", "");
    EXPECT_EQ(out, "<SRX_STRING:4>aess") << "an empty value writes no field";
    rules().messageContent = 2;
    // Five letters double to ten, and none of them may be cut off.
    std::string record = adifRecord(makeContact(0, "OH1A", 599, 1, "ÆÆÆÆÆ"_cp, 599, 1, "", 80, 0),
                                    UtcStamp{{1992, 5, 14}, 1, 2}, "X");
    EXPECT_NE(record.find("<STX_STRING:10>AEAEAEAEAE "), std::string::npos) << record;
    std::vector<std::string> fields = adifFields(record);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.back(), "<EOR>");
    fields.pop_back();
    // A length too large would swallow the start of the next field, bracket and all.
    for (const std::string& field : fields) EXPECT_EQ(field.find('<'), std::string::npos) << field;
}

TEST_F(ExportUtcTest, AdifFileHeaderAndEveryContactInUtc) {
    // 03:01 after 23:59 means the next day, so minus 3 hours it stays on 15.5. at 00:01, while the
    // first contact lands on 14.5. at 20:59.
    setLog({makeContact(hm(23, 59), "OH1ABC", 599, 1, "KALLE", 599, 12, "PEKKA", 80, 0),
            makeContact(hm(3, 1), "OH3XYZ", 599, 2, "PEKKA", 599, 13, "JUSSI", 40, FLAG_DUPE)},
           true);
    UtcExportChoice choice{3, {}};
    std::snprintf(choice.contestName, sizeof choice.contestName, "%s", "Kisa");
    // The creation time is written as it is given; the 3 hours go off the contacts alone.
    ClockReading created{2026, 5, 15, 7, 8, 9, 0};
    std::string text = adifText(choice, created);
    std::string header = "ADIF-vienti: KARVELO 3.1\n<ADIF_VER:5>3.1.4\n<PROGRAMID:7>KARVELO\n"
                         "<PROGRAMVERSION:3>3.1\n<CREATED_TIMESTAMP:15>20260515 070809\n<EOH>\n";
    // An ASSERT, since the fields below are cut from the end of this header and would be nonsense
    // if it differed.
    ASSERT_EQ(text.substr(0, header.size()), header);
    std::vector<std::string> fields = adifFields(text.substr(header.size()));
    std::vector<std::string> expected = {
        "CALL=OH1ABC", "QSO_DATE=19920514", "TIME_ON=2059", "BAND=80m", "MODE=CW", "RST_SENT=599", "RST_RCVD=599",
        "STX=1", "SRX=12", "STX_STRING=KALLE", "SRX_STRING=PEKKA", "STATION_CALLSIGN=OH2XX", "CONTEST_ID=Kisa",
        "<EOR>",
        "CALL=OH3XYZ", "QSO_DATE=19920515", "TIME_ON=0001", "BAND=40m", "MODE=CW", "RST_SENT=599", "RST_RCVD=599",
        "STX=2", "SRX=13", "STX_STRING=PEKKA", "SRX_STRING=JUSSI", "STATION_CALLSIGN=OH2XX", "CONTEST_ID=Kisa",
        "<EOR>"};
    EXPECT_EQ(fields, expected);
}

// The whole export as the menu runs it: the file name, the UTC dialog with
// its prefilled hours and name, the file in CR LF. Esc in either dialog
// writes nothing.
TEST_F(ExportUtcTest, BothExportsThroughTheirDialogs) {
    ZoneFixture zone(FINNISH_ZONE);
    setLog({makeContact(hm(23, 59), "OH1ABC", 599, 1, "KALLE", 599, 12, "PEKKA", 80, 0)}, true);
    const struct {
        bool (*run)();
        const char* title;
        const char* prompt;
        const char* file;
        const char* firstLine;
    } cases[] = {
        {exportCabrillo, "Talleta Cabrillo-muodossa", "Cabrillo-tiedoston nimi:", "KISA.LOG", "START-OF-LOG: 3.0\r\n"},
        {exportAdif, "Talleta ADIF-muodossa", "ADIF-tiedoston nimi:", "KISA.ADI", "ADIF-vienti: KARVELO 3.1\r\n"},
    };
    for (const auto& c : cases) {
        dialogProbeScreens().clear();
        typeText("KISA");
        // The first Enter takes the file name, the second the UTC dialog with its prefilled
        // values. The ending .LOG or .ADI is added by the export.
        queueTestKeys({KEY_ENTER, KEY_ENTER});
        EXPECT_TRUE(c.run()) << c.title;
        EXPECT_TRUE(dialogProbeSawText(c.prompt)) << c.title;
        EXPECT_TRUE(dialogProbeSawText("Lokin ajoista vähennetään tunteja: 3 "_cp)) << c.title;
        EXPECT_TRUE(dialogProbeSawText("Kilpailun nimi: OH-Kevätkilpailu"_cp)) << c.title;
        EXPECT_FALSE(dialogProbeSawError()) << c.title;
        std::string file = readFile(c.file);
        EXPECT_EQ(file.substr(0, std::string(c.firstLine).size()), c.firstLine) << c.title;
        for (size_t i = 0; i < file.size(); ++i) {
            // The contest name holds an ä, so this catches a CP437 byte that missed the
            // conversion.
            ASSERT_LT(static_cast<unsigned char>(file[i]), 128) << c.title << " byte " << i;
            if (file[i] == '\n') {
                ASSERT_GT(i, 0u);
                ASSERT_EQ(file[i - 1], '\r') << c.title;
            }
        }
    }
    EXPECT_NE(readFile("KISA.LOG").find(" 1992-05-14 2059 OH2XX "), std::string::npos);
    EXPECT_NE(readFile("KISA.ADI").find("<QSO_DATE:8>19920514 <TIME_ON:4>2059"), std::string::npos);

    // The loop left this file behind; only without it does the check below tell whether the
    // cancelled export wrote one.
    std::filesystem::remove("KISA.LOG");
    typeText("KISA");
    // Esc comes in the second dialog here, after the file name has been accepted; the ADIF run
    // below gets it at the first question.
    queueTestKeys({KEY_ENTER, KEY_ESC});
    EXPECT_FALSE(exportCabrillo());
    EXPECT_FALSE(std::filesystem::exists("KISA.LOG"));
    queueTestKeys({KEY_ESC});
    EXPECT_FALSE(exportAdif());
}

}  // namespace
