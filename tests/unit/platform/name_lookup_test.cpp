// SPDX-License-Identifier: GPL-3.0-or-later
// Bounded name look-ups with a slow resolver standing in (every look-up
// sleeps first): the caller gets "pending" instead of waiting, the answer
// comes to a later call, a wake event ends the wait, a numeric address
// needs no look-up, and a TCP connect gives up with the look-up.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/name_lookup.h"
#include "platform/net_socket.h"

namespace {

class NameLookupTest : public ::testing::Test {
protected:
    void SetUp() override { forgetNameLookups(); }
    void TearDown() override {
        setNameLookupDelay(0);
        forgetNameLookups();
    }
};

TEST_F(NameLookupTest, ASlowLookUpIsPendingAndAnswersALaterCall) {
    setNameLookupDelay(300);
    NetEndpoints found;
    NetAddress localhost{"localhost", 6789};
    EXPECT_EQ(lookUpName(localhost, NET_DATAGRAM, 0, -1, found), LOOKUP_PENDING);
    EXPECT_EQ(lookUpName(localhost, NET_DATAGRAM, 20, -1, found), LOOKUP_PENDING);  // the same look-up, still asleep
    ASSERT_EQ(lookUpName(localhost, NET_DATAGRAM, 10000, -1, found), LOOKUP_FOUND);
    ASSERT_GT(found.count, 0);
    EXPECT_EQ(found.list[0].socketType, SOCK_DGRAM);
    // Kept: asked again, the answer is there at once.
    NetEndpoints again;
    EXPECT_EQ(lookUpName(localhost, NET_DATAGRAM, 0, -1, again), LOOKUP_FOUND);
    EXPECT_EQ(again.count, found.count);
}

TEST_F(NameLookupTest, AWakeEventEndsTheWait) {
    setNameLookupDelay(60000);  // would outlast the test run
    int wake = openWakeEvent();
    ASSERT_GE(wake, 0);
    fireWakeEvent(wake);
    NetEndpoints found;
    EXPECT_EQ(lookUpName(NetAddress{"localhost", 4532}, NET_STREAM, 60000, wake, found), LOOKUP_PENDING);
    EXPECT_EQ(tcpConnectOrWake(NetAddress{"localhost", 4532}, 60000, wake), -1);
    closeWakeEvent(wake);
}

TEST_F(NameLookupTest, ANumericAddressNeedsNoLookUp) {
    setNameLookupDelay(60000);
    NetEndpoints found;
    ASSERT_EQ(lookUpName(NetAddress{"127.0.0.1", 7000}, NET_STREAM, 0, -1, found), LOOKUP_FOUND);
    ASSERT_EQ(found.count, 1);
    EXPECT_EQ(found.list[0].family, AF_INET);
    ASSERT_EQ(lookUpName(NetAddress{"::1", 7000}, NET_DATAGRAM, 0, -1, found), LOOKUP_FOUND);
    EXPECT_EQ(found.list[0].family, AF_INET6);
}

TEST_F(NameLookupTest, TcpConnectGivesUpWithTheLookUpAndConnectsOnceItIsKnown) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    NetAddress address{"localhost", ntohs(a.sin_port)};
    setNameLookupDelay(300);
    EXPECT_EQ(tcpConnect(address, 30), -1);  // the look-up outlasts the deadline
    NetEndpoints found;
    ASSERT_EQ(lookUpName(address, NET_STREAM, 10000, -1, found), LOOKUP_FOUND);
    int fd = tcpConnect(address, 1000);
    EXPECT_GE(fd, 0);
    closeSocket(fd);
    close(listener);
}

TEST_F(NameLookupTest, AForgottenLookUpNeverAnswers) {
    setNameLookupDelay(200);
    NetEndpoints found;
    NetAddress localhost{"localhost", 1234};
    EXPECT_EQ(lookUpName(localhost, NET_STREAM, 0, -1, found), LOOKUP_PENDING);
    forgetNameLookups();
    setNameLookupDelay(0);
    EXPECT_EQ(lookUpName(localhost, NET_STREAM, 10000, -1, found), LOOKUP_FOUND);  // a look-up of its own
}

}  // namespace
