// SPDX-License-Identifier: GPL-3.0-or-later
// host:port texts of network peers.
#include "platform/net_address.h"

namespace {

// Turns operator text into a host and port and back. parseNetAddress trims the text, splits it by
// its bracketed or plain form, checks the host's characters and lets readPort judge the port; the
// caller's address is assigned only on success. formatNetAddress puts the brackets back when the
// host holds a colon.
bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// Inside the brackets: hex digits, colons, the dots of an embedded IPv4
// address and a "%" zone with its interface name.
bool ipv6Character(char c) { return nameCharacter(c) || c == ':' || c == '%'; }

bool readPort(const std::string& text, int& port) {
    // Five digits at most keep value within 99999, so it cannot overflow; "004532" is refused for
    // its length.
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
    port = value;
    return true;
}

std::string trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
    return text.substr(start, end - start);
}

}  // namespace

bool parseNetAddress(const std::string& raw, const char* defaultHost, int defaultPort, NetAddress& address) {
    std::string text = trimmed(raw);
    NetAddress result{defaultHost, defaultPort};
    if (text.empty()) {
        address = result;
        return true;
    }
    std::string portText;
    // Keeps "host:" apart from "host": the first has an empty port text, which readPort refuses,
    // the second takes the default port.
    bool portGiven = false;
    if (text[0] == '[') {
        size_t close = text.find(']');
        if (close == std::string::npos) return false;
        // In "[::1]:4532" the closing bracket is at index 4, so 3 characters from index 1 give
        // "::1".
        result.host = text.substr(1, close - 1);
        if (result.host.find(':') == std::string::npos) return false;
        for (char c : result.host)
            if (!ipv6Character(c)) return false;
        std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            portText = rest.substr(1);
            portGiven = true;
        }
    } else {
        size_t colon = text.find(':');
        // A second colon without brackets, as in "::1", would leave unclear where the port begins.
        if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) return false;
        // Without a colon the count is npos and the whole text becomes the host.
        result.host = text.substr(0, colon);
        if (colon != std::string::npos) {
            portText = text.substr(colon + 1);
            portGiven = true;
        }
        for (char c : result.host)
            if (!nameCharacter(c)) return false;
    }
    if (result.host.empty() || result.host.size() > NET_HOST_MAX) return false;
    if (portGiven && !readPort(portText, result.port)) return false;
    address = result;
    return true;
}

std::string formatNetAddress(const NetAddress& address) {
    bool ipv6 = address.host.find(':') != std::string::npos;
    std::string text = ipv6 ? "[" + address.host + "]" : address.host;
    return text + ":" + std::to_string(address.port);
}
