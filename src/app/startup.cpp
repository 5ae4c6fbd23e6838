// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/check_partial.h"
#include "app/choose_contest.h"
#include "app/command_line.h"
#include "app/editor_hooks.h"
#include "app/exit_handler.h"
#include "app/main_loop.h"
#include "app/main_menu.h"
#include "app/title_screen.h"
#include "app/user_info_form.h"
#include "app/voice_keys.h"
#include "cw/cw_messages.h"
#include "cw/keyer.h"
#include "files/config_file.h"
#include "files/fast_save.h"
#include "files/log_file.h"
#include "files/ohc_database.h"
#include "model/contest_rules.h"
#include "model/cw_state.h"
#include "model/log_clock.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/program_clock.h"
#include "platform/sound.h"
#include "platform/terminal.h"
#include "platform/video_memory.h"
#include "radio/radio.h"
#include "rules/rule_file.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace {
constexpr int EXIT_LOAD_FAILED = 28;
constexpr int EXIT_NO_DIRECTORY = 1;


// Step 17: the file prompt over the title screen until a log is chosen.
void chooseStartingLog() {
    showTitleScreen();
    for (;;) {
        gRules.selectedContest = -1;
        const char* picked = chooseLogFile(true);
        // A mistyped name asks again; only a cancel ends the program.
        if (!picked && gLogFile.typedNameNotFound) continue;
        // The lines below rely on quitProgram not returning, since a std::string cannot be built
        // from a null pointer.
        if (!picked) quitProgram(0);
        std::string choice = picked;
        if (choice.empty()) quitProgram(0);
        // An entry starting with '<' is not a file name but leads to a new log: contest, today's
        // date, then the user form. Cancelling the contest choice goes back to the file prompt.
        if (choice[0] == '<') {
            if (chooseContest(0, 1) == PICK_CANCELLED) continue;
            setContestDateToday();
            userInfoForm();
            gLog.entryMode = gSettings.newFileEntryMode;
            gLog.logModified = true;
            return;
        }
        // Unlike a mistyped name, a log that fails to load ends the program, after the screen is
        // blanked.
        if (!loadLog(choice.c_str())) {
            setTextAttr(0x07);
            fillCells(0, 0, 79, 24, 0x07);
            quitProgram(EXIT_LOAD_FAILED);
        }
        gLog.entryMode = ENTRY_AC;
        return;
    }
}
}  // namespace

// Has to run after loadSettings, or the speed would come from the values resetSettings left.
void setStartingCwSpeeds() { gCw.speed = gSettings.cwSpeed; }

// Brings the program up in dependency order: in-memory defaults, command line, log storage and
// rules, then terminal, settings, CW output and editor hooks, and last a log to work on. Exits
// before openTerminal can still print plain console text.
int runKarvelo(int argc, char** argv) {
    const uint64_t startedMs = monotonicMs();
    resetVideo();
    resetScreen();
    resetSettings();
    initScreen();
    toggleInsertMode();
    selectScheme(0);

    CommandLine options;
    if (!parseCommandLine(argc, argv, options)) {
        printUsage();
        return EXIT_USAGE;
    }
    if (options.showVersion || options.showHelp) {
        options.showHelp ? printHelp() : printVersion();
        return 0;
    }
    allocateLog(options.viewsDisabled);
    readRadioFile();
    startRadioControl();
    gMenus.viewsDisabled = options.viewsDisabled;

    std::string startDirectory;
    if (!options.directory.empty()) {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) startDirectory = cwd;
        // The change of directory precedes loadRules, so a relative rule file name is looked up in
        // the chosen directory. startDirectory stays empty without the option, and the exit
        // handler receives it either way.
        if (chdir(options.directory.c_str()) != 0) {
            consolePrintf("Hakemistoon %s ei voi siirtyä!\n"_cp, utf8ToCp437(options.directory).c_str());
            return EXIT_NO_DIRECTORY;
        }
    }
    loadRules(options.ruleFileName.empty() ? "GENERAL" : options.ruleFileName.c_str());

    // The text screen is in use from here on: the config file reports in a box.
    if (!openTerminal()) {
        consolePrint("KARVELO tarvitsee päätteen (vähintään 80 x 25 merkkiä).\n"_cp);
        return 1;
    }
    installSignalHandlers();
    openSound();  // now, so that beeps and CW add no memory later
    initScreen();
    registerExitHandler(startDirectory);
    loadSettings();
    // This is a second toggle on top of the one made before the command line was read, so the
    // setting reverses that state rather than assigning one.
    if (gSettings.insertModeDefault) toggleInsertMode();
    // The condition groups as (adapter || option) ? 0 : scheme, so either monochrome sign
    // overrides the saved colour scheme.
    selectScheme(gScreen.monochromeAdapter || options.monochrome ? 0 : gSettings.colourScheme);
    // The speed is in place before the CW output starts.
    setStartingCwSpeeds();
    startCwOutput(startedMs);
    installClockIdleHook();
    gEditorHooks.quitProgram = quitProgram;
    gEditorHooks.fastSave = fastSave;
    gEditorHooks.sendCwMessage = messageKeyHook;
    gEditorHooks.cwKey = commandKeyHook;
    startMessageKeys();
    gEditorHooks.mainMenu = mainMenu;
    gEditorHooks.checkCall = checkCall;
    gEditorHooks.setSideWindowMode = setSideWindowMode;

    // A recovered log skips the file prompt and runs under the NULL_CONTEST_INDEX rules with
    // today's date. It is marked modified because its contents are not yet in a log file.
    if (offerRecovery()) {
        gRules.selectedContest = NULL_CONTEST_INDEX;
        setContestDateToday();
        gLog.entryMode = ENTRY_AC;
        gLog.logModified = true;
    } else {
        chooseStartingLog();
    }
    clearFastSaveMarks();
    loadOhcDatabase(gSettings.ohcEnabled);

    setWindowColours(backColour(33), colour(34), colour(35));
    setTextAttr(backColour(0));
    fillCells(0, 0, 79, 24, backColour(0));
    runMainLoop();
    return 0;
}
