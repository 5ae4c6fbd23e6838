#include "platform/terminal.h"

namespace {
bool terminalOpenFlag = false;
ExternalEndHandler externalEndHandler = nullptr;
}  // namespace

bool openTerminal() { return false; }
void closeTerminal() { terminalOpenFlag = false; }
bool terminalIsOpen() { return terminalOpenFlag; }
void flushScreen() {}
void invalidateTerminal() {}
void setExternalEndHandler(ExternalEndHandler handler) { externalEndHandler = handler; }
void installSignalHandlers() {}
void serviceSignals() {}
