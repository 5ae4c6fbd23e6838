// SPDX-License-Identifier: GPL-3.0-or-later
// What the output files take from the logs: ';' fields quoted, page text
// escaped, calls reduced to file names; the command line.
#include <gtest/gtest.h>

#include "check/check_options.h"
#include "check/check_outputs.h"
#include "check_test_support.h"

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

TEST(CheckOutputs, PageTextIsEscaped) {
    EXPECT_EQ(htmlEscaped("<script>alert('x') & \"y\"</script>"),
              "&lt;script&gt;alert(&#39;x&#39;) &amp; &quot;y&quot;&lt;/script&gt;");
}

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

TEST(CheckOutputs, ReportsOfStationsWhoseNamesMeetGetTheirOwnFiles) {
    CheckRun run = testRun();
    run.logs = {testLog("OH2A/P"), testLog("OH2A_P"), testLog("<>")};
    checkLogs(run, TEST_CONTEST);
    EXPECT_EQ(run.reportNames, (std::vector<std::string>{"OH2A_P", "OH2A_P_2", "LOKI"}));
}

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
        std::vector<char*> argv{const_cast<char*>("karvcheck")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        CheckOptions options;
        std::string error;
        EXPECT_EQ(parseCheckOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.ok)
            << c.args[0] << " " << error;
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
    EXPECT_EQ(o.startLocal, minutesOfCivil(2026, 9, 12, 600));
    EXPECT_EQ(o.outputDir, "tarkistus");
    EXPECT_EQ(o.paths, (std::vector<std::string>{"d"}));
}
