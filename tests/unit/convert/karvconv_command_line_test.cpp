// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/karvconv_command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Builds argv as main gets it, with the program name first. The casts only drop const from string
// literals, so the parser must not write to its arguments.
KarvconvCommandLine parse(std::vector<const char*> args) {
    std::vector<char*> argv{const_cast<char*>("karvconv")};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    return parseKarvconvCommandLine(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(KarvconvCommandLine, OptionsComeBeforeTheContainerNames) {
    // The first argument that is no known option ends the options: "LOGS" or "-x" makes a
    // following "--version" or "--help" a container name. "--" ends them too but is itself
    // dropped, and "--helpx" shows that options must match whole.
    struct Case {
        std::vector<const char*> args;
        bool help, version;
        std::vector<std::string> containers;
    } cases[] = {
        {{}, false, false, {}},
        {{"--help"}, true, false, {}},
        {{"--version"}, false, true, {}},
        {{"--version", "--help"}, true, true, {}},
        {{"logs", "KISAT92"}, false, false, {"logs", "KISAT92"}},
        {{"--", "--help"}, false, false, {"--help"}},
        {{"LOGS", "--version"}, false, false, {"LOGS", "--version"}},
        {{"-x", "--help"}, false, false, {"-x", "--help"}},
        {{"--helpx"}, false, false, {"--helpx"}},
    };
    for (const Case& c : cases) {
        KarvconvCommandLine got = parse(c.args);
        EXPECT_EQ(c.help, got.showHelp) << c.args.size();
        EXPECT_EQ(c.version, got.showVersion) << c.args.size();
        EXPECT_EQ(c.containers, got.containers) << c.args.size();
    }
}
