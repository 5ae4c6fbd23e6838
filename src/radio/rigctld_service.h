// SPDX-License-Identifier: GPL-3.0-or-later
// The program thread's side of the rigctld connection while the entry
// editor waits: the frequency asked once a second, the connection's news
// said on the message row (a box would take the operator's next key): a
// lost connection once, a first connect that failed after start-up, a tune
// or a PTT switch that failed; and the texts that name the address.
#pragma once
#include <string>

#include "platform/net_address.h"

// One turn of the editor's key wait (it turns for the clock anyway).
void rigctldWaitTurn(const NetAddress& address);
// The error box text when rigctld cannot be reached at start-up.
std::string rigctldStartFailureText(const NetAddress& address);
// The message row texts: the connection lost, the first connect failed
// after start-up had gone on, a failed tune or PTT switch (code: rigctld's
// negative code, 0 for no reply).
std::string rigctldLostText(const NetAddress& address);
std::string rigctldUnreachedText(const NetAddress& address);
std::string rigctldTuneFailedText(int code);
std::string rigctldPttFailedText(int code);
// Tests: the next turn asks at once.
void resetRigctldService();
