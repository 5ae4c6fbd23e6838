// SPDX-License-Identifier: GPL-3.0-or-later
// The cwdaemon CW output: the text to send and the requests of cwdaemon
// (speed, abort) as UDP datagrams to KARVELO_CWDAEMON (default
// localhost:6789). cwdaemon keys the transmitter and times the elements;
// the program only says what to send. Program thread only.
//
// Nothing that keys is ever sent to find out whether cwdaemon is there: a
// speed request on a connected UDP socket, and a closed port of the peer's
// machine comes back as refused. Every text goes with the speed in use just
// before it, so a cwdaemon started again (at its own default speed) sends
// the next message at the right speed. A cwdaemon lost later, or a name
// still being looked up, is said once on the message row; it is used again
// as soon as it answers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "cw/cwdaemon_text.h"
#include "platform/net_address.h"

inline constexpr int CWDAEMON_DEFAULT_PORT = 6789;
inline constexpr int CWDAEMON_OPEN_MS = 1000;  // the look-up and the check together, at most
inline constexpr int CWDAEMON_OPEN_LEAST_MS = 100;  // what a later deadline still leaves them
inline constexpr int CWDAEMON_PROBE_MS = 150;  // how long a refusal may take to come back (and a
                                               // look-up may take when a message finds no socket)
inline constexpr uint8_t CWDAEMON_ESC = 27;

// The address from KARVELO_CWDAEMON; false (with the text the operator
// wrote in bad) when it is no usable host:port.
bool cwdaemonAddress(NetAddress& address, std::string& bad);
// The requests as datagram texts.
std::string cwdaemonSpeedRequest(int wpm);
std::string cwdaemonAbortRequest();

// Opens the output within CWDAEMON_OPEN_MS: looks the address up and makes
// sure no address of it refuses a speed request. A bad address, a name
// that has no address, or a cwdaemon that refuses is reported in the error
// box; false then, and nothing is open. A name whose look-up takes longer
// leaves the output open and waiting for it (a message sent before it is
// known is said on the message row).
bool openCwdaemon();
// The next open waits only until deadlineMs (of monotonicMs), but at least
// CWDAEMON_OPEN_LEAST_MS: the start shares its one second of waiting for
// names among the peers (rigctld waits before).
void limitCwdaemonOpenTo(uint64_t deadlineMs);
void closeCwdaemon();
bool cwdaemonOpen();
// Characters of a message: gathered and sent as one text at a carriage
// return (backspaces are dropped), so a message goes out in one datagram.
void cwdaemonChar(uint8_t ch);
// The speed request for a speed in characters per minute; without
// keepQueue the text being sent is aborted first. A speed cwdaemon cannot
// take is limited and said on the message row.
void cwdaemonSetSpeed(int charactersPerMinute, bool keepQueue);
// Characters count as sent once their text went to cwdaemon (there is no
// echo), so the call and keyboard sending go on character by character.
bool cwdaemonHasSentChar();
uint8_t cwdaemonNextSentChar();
void cwdaemonForgetSentChars();
