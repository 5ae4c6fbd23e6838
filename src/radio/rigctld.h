// SPDX-License-Identifier: GPL-3.0-or-later
// Radio control through Hamlib's rigctld: one TCP connection served by a
// thread of its own, so that the name look-up, connecting, every request
// and every reply stay off the key path. The program thread only hands
// requests over and takes the connection's news; a frequency read comes
// back through the report function, on the connection's thread.
//
// rigctld answers every request with one line, in order, so the thread
// keeps one request out at a time and the next line is its reply. A reply
// later than RIGCTLD_REPLY_MS fails its request (it is still read, as that
// request's, and dropped); a connection with no answer for
// RIGCTLD_SILENCE_MS counts as lost. A connection counts as made only when
// rigctld has answered \chk_vfo, so a stopped rigctld whose port still
// takes connections is not "back". A lost connection is retried every few
// seconds.
#pragma once
#include <cstdint>

#include "platform/net_address.h"

inline constexpr int RIGCTLD_DEFAULT_PORT = 4532;
inline constexpr int RIGCTLD_CONNECT_MS = 2000;   // slow networks and look-ups
inline constexpr int RIGCTLD_REPLY_MS = 2000;     // slow serial rigs answer in 0.3-2 s
inline constexpr int RIGCTLD_SILENCE_MS = 3000;   // a request this long unanswered: lost
inline constexpr int RIGCTLD_RECONNECT_MS = 2000;
inline constexpr int RIGCTLD_POLL_MS = 1000;      // how often the waiting editor asks
inline constexpr int RIGCTLD_START_WAIT_MS = 1000;  // the most start-up waits for a first connect

// Called on the connection's thread with every frequency the radio gave.
using RigFrequencyReport = void (*)(uint64_t hz);

// What startRigctld knows after its wait.
enum RigctldStart { RIGCTLD_START_CONNECTED, RIGCTLD_START_FAILED, RIGCTLD_START_PENDING };

// Starts the connection thread and waits at most RIGCTLD_START_WAIT_MS for
// its first connect. PENDING: the first try had not ended (a slow look-up or
// rigctld); its failure comes later as RIGCTLD_NEWS_UNREACHED. The thread
// goes on trying after a failure. Stops a connection that was running first.
RigctldStart startRigctld(const NetAddress& address, RigFrequencyReport report);
// Ends the connection; safe to call more than once. Waits a moment for the
// thread (which unkeys a transmitter it keyed), never for a look-up or a
// connect in progress: such a thread is left to end by itself.
void stopRigctld();
bool rigctldRunning();
// Connections whose thread has not ended yet, those let go by a stop
// included (tests wait for them before a fork).
int rigctldConnectionsAlive();
bool rigctldConnected();
// True once rigctld has said it runs with --vfo (on this connection).
bool rigctldVfoMode();

// Asks for the frequency; false (nothing asked) while not connected. A read
// already out or waiting answers this one too.
bool rigctldRequestFrequency();
// Tunes to hz; dropped while not connected. A later request replaces one
// that has not gone out yet. A failure comes as RIGCTLD_NEWS_TUNE_FAILED.
// A read that was out when the tune was asked is not reported: it gives
// the frequency from before.
void rigctldRequestTune(uint32_t hz);

// The transmitter keyed (on) or unkeyed through rigctld ("T 1" / "T 0"),
// queued to the connection's thread like every request; a later call
// replaces one that has not gone out yet. False when nothing was asked:
// radio control is not through rigctld, or (for on) it is not connected.
// An off asked while the connection is down goes out when it is back, and
// a connection lost while keyed unkeys first thing on the next one. A
// failed reply (RPRT below 0, no reply) is RIG_PTT_FAILED and is said on
// the message row.
bool rigctldSetPtt(bool on);
enum RigPttOutcome { RIG_PTT_IDLE, RIG_PTT_PENDING, RIG_PTT_DONE, RIG_PTT_FAILED };
// The outcome of the last rigctldSetPtt.
RigPttOutcome rigctldPttOutcome();

// News of the connection for the program thread, as bits.
inline constexpr unsigned RIGCTLD_NEWS_LOST = 1;         // closed, or no answer in time
inline constexpr unsigned RIGCTLD_NEWS_BACK = 2;         // answering again after a loss
inline constexpr unsigned RIGCTLD_NEWS_UNREACHED = 4;    // the first try, after start-up's wait
inline constexpr unsigned RIGCTLD_NEWS_TUNE_FAILED = 8;
inline constexpr unsigned RIGCTLD_NEWS_PTT_FAILED = 16;
inline constexpr unsigned RIGCTLD_NEWS_TUNED = 32;        // a tune rigctld took

struct RigctldNews {
    unsigned flags;
    int tuneCode;  // TUNE_FAILED: rigctld's negative code, 0 when it did not answer
    int pttCode;   // PTT_FAILED: likewise
};
// The news since the last call.
RigctldNews takeRigctldNews();
