// SPDX-License-Identifier: GPL-3.0-or-later
// The program thread's side of the rigctld connection while the entry
// editor waits: the frequency asked once a second, a lost connection said
// once on the message row (a box would take the operator's next key), and
// the texts that name the address.
#pragma once
#include <string>

#include "platform/net_address.h"

// One turn of the editor's key wait (it turns for the clock anyway).
void rigctldWaitTurn(const NetAddress& address);
// The error box text when rigctld cannot be reached at start-up.
std::string rigctldStartFailureText(const NetAddress& address);
// The message row text when the connection is lost.
std::string rigctldLostText(const NetAddress& address);
// Tests: the next turn asks at once.
void resetRigctldService();
