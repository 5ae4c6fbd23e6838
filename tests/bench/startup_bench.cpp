// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the title screen: the work the program does before the first
// prompt appears (command line, log allocation, rule and config files, the
// title screen drawn and rendered for the terminal), on files that exist.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/title_screen.h"
#include "files/config_file.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/terminal_output.h"
#include "platform/video_memory.h"
#include "rules/rule_file.h"
#include "ui/screen.h"

namespace {
void BM_StartUpToTitle(benchmark::State& state) {
    std::filesystem::path saved = std::filesystem::current_path();
    char tmpl[] = "/tmp/karvelo-bench-XXXXXX";
    std::filesystem::current_path(mkdtemp(tmpl));
    // The first start creates the files; the measured starts read them.
    resetSettings();
    readRuleFile("GENERAL");
    saveSettings();

    std::string out;
    TerminalFrame frame;
    for (auto _ : state) {
        resetVideo();
        resetScreen();
        resetSettings();
        initScreen();
        toggleInsertMode();
        selectScheme(0);
        char arg0[] = "karvelo";
        char* argv[] = {arg0, nullptr};
        CommandLine options;
        parseCommandLine(1, argv, options);
        allocateLog(options.viewsDisabled);
        readRuleFile("GENERAL");
        loadSettings();
        selectScheme(gSettings.colourScheme);
        showTitleScreen();
        resetTerminalFrame(frame);
        out.clear();
        renderVideo(gVideo, frame, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["title_bytes"] = static_cast<double>(out.size());
    std::filesystem::path dir = std::filesystem::current_path();
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToTitle)->Unit(benchmark::kMillisecond);
}  // namespace
