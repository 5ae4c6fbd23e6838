// SPDX-License-Identifier: GPL-3.0-or-later
// TCP and UDP sockets for the network peers (rigctld, cwdaemon), every one
// non-blocking and every wait with a deadline, and a wake event that ends a
// thread's wait. Descriptors are plain ints; -1 is none.
#pragma once
#include <cstddef>

#include "platform/name_lookup.h"
#include "platform/net_address.h"

// Results of the waits below (a positive value is a byte count).
inline constexpr int NET_TIMEOUT = 0;
inline constexpr int NET_CLOSED = -1;   // the peer closed the connection
inline constexpr int NET_FAILED = -2;   // an error: reset, refused, unreachable

// Connects to address (every address the name resolves to, in order) within
// timeoutMs in all, the name look-up included (lookUpName). The connected
// socket, or -1.
int tcpConnect(const NetAddress& address, int timeoutMs);
// The same, and wakeFd (an event of openWakeEvent, or -1) firing ends the
// look-up's wait at once, so a thread that is told to stop never waits for
// a slow resolver. -1 then, as for a failure.
int tcpConnectOrWake(const NetAddress& address, int timeoutMs, int wakeFd);
// Connects to the endpoints of a look-up, in order, within timeoutMs in all.
int tcpConnectTo(const NetEndpoints& endpoints, int timeoutMs);
// Sends all n bytes within timeoutMs; false when it could not (SIGPIPE is
// never raised).
bool tcpSend(int fd, const char* data, size_t n, int timeoutMs);
// Waits at most timeoutMs for bytes and reads what is there: the count, or
// NET_TIMEOUT, NET_CLOSED, NET_FAILED.
int netReceive(int fd, char* buffer, size_t size, int timeoutMs);

// A UDP socket connected to one endpoint of a look-up, or -1. On a connected
// UDP socket a closed port of the peer's machine comes back as NET_FAILED
// from the next send or receive, so the caller can try the next endpoint
// ("localhost" is often both ::1 and 127.0.0.1, and a peer may listen on one
// of them only).
int udpConnectTo(const NetEndpoint& endpoint);
// Sends one datagram: true when it went out.
bool udpSend(int fd, const char* data, size_t n);

void closeSocket(int fd);

// Waits at most timeoutMs (negative: for ever) until fd is readable (1), the
// wake event fired (2), or neither (0). fd may be -1 (only the wake counts).
int waitSocketOrWake(int fd, int wakeFd, int timeoutMs);

// An event descriptor that a thread waits on with waitSocketOrWake; any
// thread fires it. Fired events count as one until drained.
int openWakeEvent();
void fireWakeEvent(int wakeFd);
void drainWakeEvent(int wakeFd);
void closeWakeEvent(int wakeFd);
