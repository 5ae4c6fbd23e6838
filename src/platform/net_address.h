// SPDX-License-Identifier: GPL-3.0-or-later
// A network peer's address as the operator writes it: "host:port", where
// host is a name, an IPv4 address or an IPv6 address in brackets
// ("[::1]:4532"). Pure text handling, no look-up.
#pragma once
#include <string>

inline constexpr int NET_HOST_MAX = 63;

struct NetAddress {
    std::string host;  // without the brackets of an IPv6 address
    int port;
};

// Reads text into address. An empty text gives defaultHost:defaultPort, a
// text without ":port" the default port. False (address untouched) for a
// text that is no usable address: an empty or too long host, a character
// that no host name holds, an IPv6 address without brackets, a port that is
// not a number in 1 ... 65535.
bool parseNetAddress(const std::string& text, const char* defaultHost, int defaultPort, NetAddress& address);
// The address as parseNetAddress reads it back: "localhost:4532", "[::1]:4532".
std::string formatNetAddress(const NetAddress& address);
