// SPDX-License-Identifier: GPL-3.0-or-later
// host:port texts of the network peers: names, IPv4, bracketed IPv6, the
// defaults, and every form that must be refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/net_address.h"

namespace {

// Runs the address parser over two tables, one of accepted texts with the host, port and printed
// form they give, one of refused texts. The second and third arguments of parseNetAddress fill in
// a host or port that the text leaves out, and the result lands in the last argument.
TEST(NetAddress, ReadsTheFormsAnOperatorWrites) {
    const struct { const char* text; const char* host; int port; const char* shown; } cases[] = {
        {"", "localhost", 4532, "localhost:4532"},
        {"   ", "localhost", 4532, "localhost:4532"},
        {"localhost:4532", "localhost", 4532, "localhost:4532"},
        {"rig.example.org", "rig.example.org", 4532, "rig.example.org:4532"},
        {"192.168.1.10:4534", "192.168.1.10", 4534, "192.168.1.10:4534"},
        {"[::1]:4536", "::1", 4536, "[::1]:4536"},
        {"[fe80::1%eth0]", "fe80::1%eth0", 4532, "[fe80::1%eth0]:4532"},
        {"  shack-pc:1 \r", "shack-pc", 1, "shack-pc:1"},
        {"host:65535", "host", 65535, "host:65535"},
    };
    for (const auto& c : cases) {
        // No row expects these values, so a field the parser forgot to write would show.
        NetAddress a{"unchanged", 9};
        ASSERT_TRUE(parseNetAddress(c.text, "localhost", 4532, a)) << c.text;
        EXPECT_EQ(a.host, c.host) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
        EXPECT_EQ(formatNetAddress(a), c.shown) << c.text;
        // The printed form is read again with other defaults: a port missing from it would come
        // back as 1 instead of 4532.
        NetAddress again{"", 0};
        ASSERT_TRUE(parseNetAddress(formatNetAddress(a), "x", 1, again));
        EXPECT_EQ(again.host, a.host);
        EXPECT_EQ(again.port, a.port);
    }
}

// Ports run from 1 to 65535, so 0 and 65536 are both refused while 65535 passes in the table
// above.
TEST(NetAddress, RefusesWhatIsNoAddressAndKeepsTheOldValue) {
    const char* bad[] = {
        "::1",            // IPv6 without brackets
        "::1:4532", "[::1", "[::1]4532", "[::1]:", "[]:4532", "[localhost]:1",
        "host:0", "host:65536", "host:123456", "host:", "host:45x", "host:-1", ":4532",
        "two words:1", "host:1:2", "ho~st", "h\x01st", "rig;rm -rf",
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",  // 64 characters
    };
    for (const char* text : bad) {
        NetAddress a{"kept", 7};
        EXPECT_FALSE(parseNetAddress(text, "localhost", 4532, a)) << text;
        EXPECT_EQ(a.host, "kept") << text;
        EXPECT_EQ(a.port, 7) << text;
    }
}

}  // namespace
