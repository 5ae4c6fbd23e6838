// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {
// Checks the command line parser with a table of argument lists and the values expected for them.
// parse() puts a program name in front of the arguments, as main would receive them, and the loop
// compares the parsed fields row by row.
struct Case {
    std::vector<const char*> args;
    bool ok;
    const char* ruleFile;
    bool views, mono;
    const char* dir;
};

bool parse(std::vector<const char*> args, CommandLine& out) {
    std::vector<char*> argv{const_cast<char*>("karvelo")};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
}
}  // namespace

TEST(CommandLine, ParsesOptionsAndDirectory) {
    // -S takes the rest of its own argument or, if nothing follows, the next one. "--" ends the
    // options, so a later "-D" is the directory; the first plain word ends them too.
    const Case cases[] = {
        {{}, true, "", false, false, ""},
        {{"-DM"}, true, "", true, true, ""},
        {{"-dm"}, true, "", true, true, ""},
        {{"-D", "-M", "logs"}, true, "", true, true, "logs"},
        {{"-SOMAT"}, true, "OMAT", false, false, ""},
        {{"-S", "OMAT"}, true, "OMAT", false, false, ""},
        {{"-s", "omat.rul", "-D"}, true, "omat.rul", true, false, ""},
        {{"-DSOMAT"}, true, "OMAT", true, false, ""},
        {{"--", "-D"}, true, "", false, false, "-D"},
        {{"kisat", "-D"}, true, "", false, false, "kisat"},
        {{"-X"}, false, "", false, false, ""},
        {{"-S"}, false, "", false, false, ""},
        {{"-DX"}, false, "", false, false, ""},
        {{"-"}, false, "", false, false, ""},
    };
    for (const Case& c : cases) {
        CommandLine out;
        std::string label;
        for (const char* a : c.args) label += std::string(a) + " ";
        ASSERT_EQ(c.ok, parse(c.args, out)) << label;
        // In the failing rows the other expected values are fillers, so they are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(c.ruleFile, out.ruleFileName) << label;
        EXPECT_EQ(c.views, out.viewsDisabled) << label;
        EXPECT_EQ(c.mono, out.monochrome) << label;
        EXPECT_EQ(c.dir, out.directory) << label;
    }
}
