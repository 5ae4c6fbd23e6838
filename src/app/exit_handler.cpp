// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exit_handler.h"

#include <unistd.h>

#include <cstdlib>

#include "app/entry_editor.h"
#include "cw/keyer.h"
#include "files/fast_save.h"
#include "platform/terminal.h"
#include "platform/video_memory.h"
#include "radio/radio.h"
#include "ui/screen.h"
#include "voice/voice_keyer.h"

namespace {
struct ExitState {
    bool registered = false;
    bool normalQuit = false;  // only the quit commands delete the FastSave file
    std::string startDirectory;
};
ExitState exitState;

void runExitHandler() {
    if (!exitState.registered) return;
    exitState.registered = false;
    stopVoiceKeyer();  // PTT off first: the transmitter is never left keyed
    closeCwOutput();
    stopRadioControl();
    // Only the quit commands delete the FastSave file; any other end keeps
    // it, so the next start offers what it holds.
    if (exitState.normalQuit) closeFastSave();
    if (!exitState.startDirectory.empty() && chdir(exitState.startDirectory.c_str()) != 0) {
        // Nothing more can be done on the way out.
    }
    setTextAttr(0x07);
    fillCells(0, 0, SCREEN_COLUMNS - 1, SCREEN_ROWS - 1, 0x07);
    closeTerminal();
}
}  // namespace

void registerExitHandler(const std::string& startDirectory) {
    exitState.startDirectory = startDirectory;
    if (!exitState.registered) {
        static bool atexitDone = false;
        if (!atexitDone) std::atexit(runExitHandler);
        atexitDone = true;
    }
    exitState.registered = true;
    setExternalEndHandler(endFromOutside);
}

void quitProgram(int code) {
    exitState.normalQuit = true;
    std::exit(code);
}

void endFromOutside() {
    keepEditForExit();
    fastSaveForExit();
    exitState.normalQuit = false;
    std::exit(1);
}
