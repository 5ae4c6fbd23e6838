// SPDX-License-Identifier: GPL-3.0-or-later
// What the output files take from the logs: ';' fields quoted, page text
// escaped, calls reduced to file names; the command line.
#include <gtest/gtest.h>

#include "check/check_options.h"
#include "check/check_outputs.h"
#include "check_test_support.h"

// Covers the texts produced from a check run, from single CSV and HTML fields to whole station
// reports, and the parsing of the command line. Small helpers are tested with tables of input and
// expected output. The larger tests fill a CheckRun with logs and contacts and then call
// checkLogs, which has to come before any report text is requested because it fills in the checks
// and report names. Long outputs are searched for fragments, so their layout can change without
// breaking the tests.
TEST(CheckOutputs, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"OH2ABC", "OH2ABC"}, {"a;b", "\"a;b\""}, {"sanoi \"moi\"", "\"sanoi \"\"moi\"\"\""}, {"x\ny", "\"x\ny\""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(csvField(c.in), c.out) << c.in;
}

// An apostrophe is put in front when the first character is =, +, -, @ or a tab. Position matters:
// "lokit/a=b.log" stays as it is. Quotes inside the text are not doubled here, since that belongs
// to csvField.
TEST(CheckOutputs, LogTextsThatASpreadsheetWouldRunAreKeptAsText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"}, {"+1+1", "'+1+1"}, {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"}, {"\t=1", "'\t=1"}, {"Matti", "Matti"}, {"", ""}, {"lokit/a=b.log", "lokit/a=b.log"},
    };
    for (const auto& c : cases) EXPECT_EQ(spreadsheetText(c.in), c.out) << c.in;
    CheckRun run = testRun();
    run.logs = {testLog("OH2AAA")};
    // Shows that the results file applies the rule to a log's name by itself: =1+1 must come out
    // as '=1+1.
    run.logs[0].name = "=1+1";
    checkLogs(run, TEST_CONTEST);
    EXPECT_NE(resultsCsvText(run).find(";'=1+1;OH2AAA.log\n"), std::string::npos) << resultsCsvText(run);
}

// Quotes are replaced as well as angle brackets, so the text also fits inside an attribute value.
// Each character is replaced once: the ampersand of a new &lt; is not escaped again.
TEST(CheckOutputs, PageTextIsEscaped) {
    EXPECT_EQ(htmlEscaped("<script>alert('x') & \"y\"</script>"),
              "&lt;script&gt;alert(&#39;x&#39;) &amp; &quot;y&quot;&lt;/script&gt;");
}

// A slash becomes an underscore and other unsuitable characters vanish, so "../../etc" gives
// "__etc". LOKI is used only when nothing is left; "//" still gives "__".
TEST(CheckOutputs, CallsInFileNamesKeepLettersDigitsAndUnderscores) {
    const struct {
        const char* call;
        const char* name;
    } cases[] = {
        {"OH2ABC", "OH2ABC"}, {"OH2ABC/P", "OH2ABC_P"}, {"../../etc", "__etc"}, {"OH<b>2", "OHb2"}, {"", "LOKI"},
        {"//", "__"},
    };
    for (const auto& c : cases) EXPECT_EQ(callFileName(c.call), c.name) << c.call;
}

// "OH2A/P" and "OH2A_P" reduce to the same name, so the later one gets the suffix _2 instead of
// overwriting the first report. "<>" reduces to nothing and becomes LOKI.
TEST(CheckOutputs, ReportsOfStationsWhoseNamesMeetGetTheirOwnFiles) {
    CheckRun run = testRun();
    run.logs = {testLog("OH2A/P"), testLog("OH2A_P"), testLog("<>")};
    checkLogs(run, TEST_CONTEST);
    EXPECT_EQ(run.reportNames, (std::vector<std::string>{"OH2A_P", "OH2A_P_2", "LOKI"}));
}

// Only 1 takes the singular; 0 goes with the larger counts, as in "0 yhteyttä". The same sentence
// must appear in the plain text and the HTML results.
TEST(CheckOutputs, CountsTakeTheFinnishSingularForOne) {
    const struct {
        size_t logs, contacts;
        const char* text;
    } cases[] = {
        {1, 1, "Tarkistettu 1 loki, 1 yhteys"},
        {1, 0, "Tarkistettu 1 loki, 0 yhteyttä"},
        {2, 3, "Tarkistettu 2 lokia, 3 yhteyttä"},
    };
    for (const auto& c : cases) {
        CheckRun run = testRun();
        for (size_t l = 0; l < c.logs; ++l) run.logs.push_back(testLog(l == 0 ? "OH2AAA" : "OH5BBB"));
        // All contacts go into the first log, so a case needs at least one log.
        for (size_t i = 0; i < c.contacts; ++i)
            run.logs[0].contacts.push_back(testContact("OH2AAA", 7, static_cast<int>(i), "OH5BBB", 80, 1, 1));
        checkLogs(run, TEST_CONTEST);
        EXPECT_EQ(checkedCountsText(run), c.text);
        EXPECT_NE(resultsText(run).find(std::string(c.text) + "; aikaikkuna 3 min."), std::string::npos) << c.text;
        EXPECT_NE(resultsHtml(run).find("<p>" + std::string(c.text) + ";"), std::string::npos) << c.text;
    }
    CheckRun run = testRun();
    run.logs = {testLog("OH2AAA")};
    checkLogs(run, TEST_CONTEST);
    EXPECT_NE(stationReport(run, 0, {}).find("(vain 0 vertailua, ei arvioitu)"), std::string::npos);
    // Changed by hand after checkLogs, as stationReport takes the count from the stored check;
    // running the check again could replace it.
    run.checks[0].offsetSamples = 1;
    EXPECT_NE(stationReport(run, 0, {}).find("(vain 1 vertailu, ei arvioitu)"), std::string::npos);
}

// The band is stored as a bare number, so the unit has to follow from the value: 6 and 2 are
// metres, 70 and 23 centimetres.
TEST(CheckOutputs, BandsAbove300MHzAreNamedInCentimetres) {
    CheckRun run = testRun();
    run.logs = {testLog("OH2AAA")};
    for (int band : {80, 6, 2, 70, 23})
        run.logs[0].contacts.push_back(testContact("OH2AAA", 7, 1, "OH5BBB", band, 1, 1));
    checkLogs(run, TEST_CONTEST);
    // The first entry is a filler for the 80 m contact, which the loop skips; it keeps the indexes
    // in step with the contacts.
    const char* want[] = {"", "bandi 6 m ei kuulu", "bandi 2 m ei kuulu", "bandi 70 cm ei kuulu",
                          "bandi 23 cm ei kuulu"};
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(verdictDetail(run, 0, i).rfind(want[i], 0), 0u) << verdictDetail(run, 0, i);
    std::string report = stationReport(run, 0, {});
    EXPECT_NE(report.find("  70 cm  OH5BBB"), std::string::npos) << report;
    EXPECT_NE(report.find("  23 cm  OH5BBB"), std::string::npos) << report;
    EXPECT_NE(report.find("  80 m  OH5BBB"), std::string::npos) << report;
}

// Values may be attached (-t5) or separate (-t 5), and "-2" after -z is a value, not an option.
// After "--" a name such as -x.log is a path. A contest and at least one path are required, except
// with --help.
TEST(CheckOptions, ReadsEveryOptionAndRefusesBadValues) {
    const struct {
        std::vector<const char*> args;
        bool ok;
    } cases[] = {
        {{"-c", "Kusoralli", "a.log"}, true},
        {{"-cKusoralli", "-t5", "-z", "-2", "-u", "-s", "2026-09-12T10:00", "-o", "out", "-S", "OMAT", "d"}, true},
        {{"-c", "Kusoralli", "--", "-x.log"}, true},
        {{"a.log"}, false},
        {{"-c", "Kusoralli"}, false},
        {{"-c", "Kusoralli", "-t", "61", "a"}, false},
        {{"-c", "Kusoralli", "-z", "15", "a"}, false},
        {{"-c", "Kusoralli", "-s", "2026-13-12T10:00", "a"}, false},
        {{"-c", "Kusoralli", "-q", "a"}, false},
        {{"-c"}, false},
        {{"--help"}, true},
    };
    for (const auto& c : cases) {
        // The parser takes char** as main does, hence the casts. The strings are literals, so it
        // must not write to them.
        std::vector<char*> argv{const_cast<char*>("karvcheck")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        CheckOptions options;
        std::string error;
        EXPECT_EQ(parseCheckOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.ok)
            << c.args[0] << " " << error;
        // The error text has to agree with the result: empty on success, filled on refusal.
        if (c.ok) EXPECT_TRUE(error.empty());
        else EXPECT_FALSE(error.empty());
    }
    std::vector<char*> argv{const_cast<char*>("karvcheck"), const_cast<char*>("-cKusoralli"), const_cast<char*>("-t5"),
                            const_cast<char*>("-z"), const_cast<char*>("-2"), const_cast<char*>("-s"),
                            const_cast<char*>("2026-09-12T10:00"), const_cast<char*>("d")};
    CheckOptions o;
    std::string error;
    ASSERT_TRUE(parseCheckOptions(static_cast<int>(argv.size()), argv.data(), o, error));
    EXPECT_EQ(o.contest, "Kusoralli");
    EXPECT_EQ(o.windowMinutes, 5);
    EXPECT_TRUE(o.zoneGiven);
    EXPECT_EQ(o.zoneHours, -2);
    EXPECT_TRUE(o.startGiven);
    // 600 is the minute of the day for 10:00.
    EXPECT_EQ(o.startLocal, minutesOfCivil(2026, 9, 12, 600));
    // No -o was given, so this is the default directory.
    EXPECT_EQ(o.outputDir, "tarkistus");
    EXPECT_EQ(o.paths, (std::vector<std::string>{"d"}));
}
