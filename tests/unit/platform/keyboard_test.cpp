// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "platform/keyboard.h"

namespace {
// Feeds the keyboard layer from a queue instead of a terminal: set-up switches test keys on, the
// tests queue codes or text and read them back through pollKey, and tear-down switches them off
// again.
class Keyboard : public testing::Test {
protected:
    void SetUp() override { useTestKeys(true); }
    void TearDown() override { useTestKeys(false); }
};

TEST_F(Keyboard, QueuedKeysComeInOrder) {
    queueTestKeys({KEY_F1, 'a'});
    // The escape stops at x, which is no hex digit, so this queues two bytes; 0x84 must come back
    // as 132, not as a negative char.
    queueTestText("\x84x");
    EXPECT_EQ(4, testKeysLeft());
    EXPECT_TRUE(keyWaiting());
    EXPECT_EQ(KEY_F1, pollKey(0));
    EXPECT_EQ('a', pollKey(-1));
    EXPECT_EQ(0x84, pollKey(10));
    EXPECT_EQ('x', pollKey(-1));
    EXPECT_FALSE(keyWaiting());
}

TEST_F(Keyboard, DryQueueTimesOutOrAnswersEsc) {
    EXPECT_EQ(KEY_NONE, pollKey(0));
    EXPECT_EQ(KEY_NONE, pollKey(50));
    EXPECT_EQ(KEY_ESC, pollKey(-1));  // a wait for ever must not hang a test
}

TEST(KeyboardWithoutTerminal, NeverReadsStandardInput) {
    useTestKeys(false);
    EXPECT_EQ(KEY_NONE, pollKey(1));
    EXPECT_EQ(KEY_ESC, pollKey(-1));
    EXPECT_FALSE(keyWaiting());
}
}  // namespace
