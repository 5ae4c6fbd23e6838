// The terminal: raw mode, the alternate screen, the renderer's output, and
// restoring everything on every way out (normal exit, exit handler, signals).
#pragma once

// Takes the terminal (raw mode, ISIG off, alternate screen) when standard
// input and output are a terminal. Returns false when they are not.
bool openTerminal();
// Gives the terminal back as it was. Safe to call more than once and from
// the exit path.
void closeTerminal();
bool terminalIsOpen();

// Sends the changed cells of video memory and the cursor to the terminal.
void flushScreen();
// Forgets what the terminal shows, so the next flush redraws every cell.
void invalidateTerminal();

// Called from the main thread when SIGHUP or SIGTERM arrived (the handler
// itself only sets a flag); the program writes its FastSave file there.
using ExternalEndHandler = void (*)();
void setExternalEndHandler(ExternalEndHandler handler);
// Installs the signal handlers (SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGWINCH,
// and the fatal ones, which restore the terminal before dying).
void installSignalHandlers();
// Runs the external-end handler when a signal asked for it; called by pollKey.
void serviceSignals();
