// SPDX-License-Identifier: GPL-3.0-or-later
// Radio control through Hamlib's rigctld: one TCP connection served by a
// thread of its own, so that connecting, every request and every reply
// (each with a 250 ms deadline) stay off the key path. The program thread
// only hands requests over and takes the connection's news; a frequency
// read comes back through the report function, on the connection's thread.
// A lost connection is retried quietly every few seconds.
#pragma once
#include <cstdint>

#include "platform/net_address.h"

inline constexpr int RIGCTLD_DEFAULT_PORT = 4532;
inline constexpr int RIGCTLD_DEADLINE_MS = 250;
inline constexpr int RIGCTLD_RECONNECT_MS = 2000;
inline constexpr int RIGCTLD_POLL_MS = 1000;  // how often the waiting editor asks

// Called on the connection's thread with every frequency the radio gave.
using RigFrequencyReport = void (*)(uint64_t hz);

// News of the connection for the program thread.
enum RigctldEvent { RIGCTLD_NO_NEWS, RIGCTLD_LOST, RIGCTLD_BACK };

// Starts the connection thread and waits for its first connect (about a
// second at most). True when it connected; otherwise the thread goes on
// trying. Stops a connection that was running first.
bool startRigctld(const NetAddress& address, RigFrequencyReport report);
// Ends the thread and the connection; safe to call more than once.
void stopRigctld();
bool rigctldRunning();
bool rigctldConnected();
// Asks for the frequency; false (nothing asked) while not connected. A reply
// that does not come in time is dropped.
bool rigctldRequestFrequency();
// Tunes to hz; dropped while not connected. A later request replaces one
// that has not gone out yet.
void rigctldRequestTune(uint32_t hz);
// The connection's news since the last call (lost, or back after a loss).
RigctldEvent takeRigctldEvent();
