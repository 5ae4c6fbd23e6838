// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal: raw mode, the alternate screen, the renderer's output, and
// restoring everything on every way out (normal exit, exit handler, signals).
#pragma once
#include <cstddef>

// Takes the terminal (raw mode, ISIG off, alternate screen) when standard
// input and output are a terminal. Returns false when they are not.
// Also sets gVideo.monochrome (terminalIsMonochrome) and installs the signal
// handlers.
bool openTerminal();
// Gives the terminal back as it was. Safe to call more than once and from
// the exit path.
void closeTerminal();
bool terminalIsOpen();

// Sends the changed cells of video memory and the cursor to the terminal.
// While the window is smaller than 80 x 25 it shows a message instead.
void flushScreen();
// Forgets what the terminal shows, so the next flush redraws every cell.
void invalidateTerminal();

// "Video mode 7": NO_COLOR is set or the terminal ($TERM) has no colours.
bool terminalIsMonochrome();

// Rings the terminal bell (through the open terminal, else standard output
// when it is a terminal).
void terminalBell();
// Writes bytes to the terminal as they are (EINTR and partial writes
// handled); false when the terminal cannot take them.
bool writeTerminal(const char* bytes, size_t size);
// Console text was written while the screen is up: the renderer no longer
// knows where the cursor is, and the next key read redraws the whole screen
// (so the text stays readable until then).
void noteConsoleOutput();

// Called from the main thread when SIGHUP or SIGTERM arrived (the handler
// itself only sets a flag); the program writes its FastSave file there.
using ExternalEndHandler = void (*)();
void setExternalEndHandler(ExternalEndHandler handler);
// Installs the signal handlers (SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGWINCH,
// and the fatal ones, which restore the terminal before dying).
// SIGHUP and SIGTERM end the program through serviceSignals; SIGINT, SIGQUIT
// and SIGPIPE are ignored (with ISIG off Ctrl-C is the key 3); SIGTSTP gives
// the terminal back before stopping and SIGCONT takes it again.
void installSignalHandlers();
// Run first by the handler of a fatal signal (a crash on any thread), before
// the terminal is restored: it must be async-signal-safe. Null: none.
using CrashAction = void (*)();
void setCrashAction(CrashAction action);
// When a signal asked for the end: restores the terminal, runs the
// external-end handler, and exits with 1 (without the exit handlers, which
// would delete the FastSave file) if the handler came back. Re-reads the
// window size after SIGWINCH. Called by pollKey.
void serviceSignals();
// Asks for the same end as SIGHUP (the key reader calls it when the terminal
// input reached end of file).
void requestExternalEnd();
// True from the moment SIGHUP or SIGTERM arrived (or requestExternalEnd).
bool endSignalArrived();
// A descriptor that is readable from then on and never emptied, for the
// waits that last longer than a key wait (see end_wait.h).
int endSignalFd();
// True while the external-end handler runs: key reads then answer ESC at once,
// so a dialog shown on the way out cannot wait for a terminal that is gone.
bool externalEndInProgress();

// A descriptor that becomes readable when a signal arrives or wakeKeyWait is
// called (for the key wait's poll), and the call that empties it.
int terminalWakeFd();
void drainTerminalWake();
// Makes terminalWakeFd readable (safe from any thread and signal handler).
void wakeTerminalWait();
// The key reader calls this for every key from the terminal (see
// noteConsoleOutput).
void terminalKeyArrived();
