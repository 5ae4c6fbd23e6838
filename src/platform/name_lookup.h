// SPDX-License-Identifier: GPL-3.0-or-later
// Name look-ups of network peers that never hold up their caller: each one
// runs getaddrinfo on a detached thread of its own, and the caller waits
// only as long as it chooses (or until its wake event fires). A look-up
// that outlasts the wait goes on alone and keeps its answer, so the next
// call for the same name gets it at once; a name is never looked up twice
// at the same time, and nothing waits for a look-up when the program ends.
#pragma once
#include <cstdint>

#include "platform/net_address.h"

inline constexpr int NET_ENDPOINTS_MAX = 8;
inline constexpr int NET_ENDPOINT_BYTES = 128;  // a sockaddr_storage
inline constexpr int NET_STREAM = 1;            // TCP
inline constexpr int NET_DATAGRAM = 2;          // UDP

// One address a name resolved to, as getaddrinfo gave it.
struct NetEndpoint {
    int family;
    int socketType;
    int protocol;
    unsigned length;
    alignas(8) unsigned char address[NET_ENDPOINT_BYTES];
};

struct NetEndpoints {
    int count = 0;
    NetEndpoint list[NET_ENDPOINTS_MAX];
};

// Results of lookUpName.
inline constexpr int LOOKUP_FOUND = 1;     // found holds at least one address
inline constexpr int LOOKUP_PENDING = 0;   // not answered within the wait (or woken): ask again later
inline constexpr int LOOKUP_FAILED = -1;   // the name has no address (or no look-up could start)

// Looks address up for sockets of kind (NET_STREAM or NET_DATAGRAM) and
// waits at most timeoutMs (0: only what is already known) for the answer;
// a wakeFd of openWakeEvent (or -1) that fires ends the wait at once. An
// answer is kept for a while, so a reconnect soon after does not ask the
// resolver again.
int lookUpName(const NetAddress& address, int kind, int timeoutMs, int wakeFd, NetEndpoints& found);

// Tests: every look-up sleeps this long before it asks the resolver (the
// environment's KARVELO_TEST_LOOKUP_DELAY_MS sets it at the first look-up),
// and everything known is forgotten.
void setNameLookupDelay(int ms);
void forgetNameLookups();
