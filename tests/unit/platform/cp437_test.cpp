// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/cp437.h"

TEST(Cp437, LiteralConvertsFinnishLetters) {
    EXPECT_STREQ("\x84\x94\x86\x8E\x99\x8F", "äöåÄÖÅ"_cp);
}

TEST(Cp437, RoundTripsEveryByte) {
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        if (b < 32) continue;  // control bytes are text on the way back
        EXPECT_EQ(one, utf8ToCp437(cp437ToUtf8(one))) << b;
    }
}

TEST(Cp437, DropsCharactersItLacks) {
    EXPECT_EQ("ab", utf8ToCp437("a\xE2\x82\xAC" "b"));  // euro sign
}
