// SPDX-License-Identifier: GPL-3.0-or-later
// The cwdaemon CW output: the text to send and the requests of cwdaemon
// (speed, abort) as UDP datagrams to KARVELO_CWDAEMON (default
// localhost:6789). cwdaemon keys the transmitter and times the elements;
// the program only says what to send. Program thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net_address.h"

inline constexpr int CWDAEMON_DEFAULT_PORT = 6789;
inline constexpr int CWDAEMON_MIN_WPM = 4;    // what cwdaemon accepts
inline constexpr int CWDAEMON_MAX_WPM = 60;
inline constexpr int CWDAEMON_PROBE_MS = 1000;
inline constexpr uint8_t CWDAEMON_ESC = 27;

// The address from KARVELO_CWDAEMON; false (with the text the operator
// wrote in bad) when it is no usable host:port.
bool cwdaemonAddress(NetAddress& address, std::string& bad);
// Words per minute for a speed in characters per minute: / 5, rounded,
// within what cwdaemon accepts; limited tells whether it had to be moved.
int cwdaemonWpm(int charactersPerMinute, bool& limited);
// The requests as datagram texts.
std::string cwdaemonSpeedRequest(int wpm);
std::string cwdaemonAbortRequest();

// Opens the output: looks the address up and makes sure cwdaemon answers
// (a reply request and a blank text, answered once played; a closed port
// shows as refused at once). A failure is reported in the error box with
// the address; false then, and nothing is open.
bool openCwdaemon();
void closeCwdaemon();
bool cwdaemonOpen();
// Characters of a message: gathered and sent as one text at a carriage
// return (backspaces are dropped), so a message goes out in one datagram.
void cwdaemonChar(uint8_t ch);
// The speed request for gCw.speed; without keepQueue the text being
// sent is aborted first. A speed cwdaemon cannot take is limited and said
// on the message row.
void cwdaemonSetSpeed(int charactersPerMinute, bool keepQueue);
// Characters count as sent once their text went to cwdaemon (there is no
// echo), so the call and keyboard sending go on character by character.
bool cwdaemonHasSentChar();
uint8_t cwdaemonNextSentChar();
void cwdaemonForgetSentChars();
