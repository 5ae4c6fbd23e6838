// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/key_decoder.h"

namespace {
// Decodes bytes that arrive together, then lets the wait run out.
std::vector<int> decodeAll(const std::string& bytes) {
    // A fresh decoder for each call, so no half-finished sequence carries over from one case to
    // the next.
    KeyDecoder d;
    resetKeyDecoder(d);
    std::vector<int> keys;
    decodeKeyBytes(d, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1000, keys);
    // No bytes, only a later time. This settles what is still ambiguous at the end of the input: a
    // lone ESC becomes KEY_ESC, and ESC O, which could have begun an F1 sequence, becomes Alt-O.
    decodeKeyBytes(d, nullptr, 0, 1000 + KEY_ESCAPE_WAIT_MS, keys);
    return keys;
}

// One row of the table. The name becomes part of a test name, so it must be unique and use only
// letters, digits and underscores. The bytes are a std::string so that a row can contain a zero
// byte, given with an explicit length.
struct SequenceCase {
    const char* name;
    std::string bytes;
    std::vector<int> keys;
};

// Runs the same check once for each row, so a broken sequence fails under its own name without
// hiding the others.
class KeyDecoderSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(KeyDecoderSequence, DecodesToKeys) {
    const SequenceCase& c = GetParam();
    EXPECT_EQ(c.keys, decodeAll(c.bytes)) << c.name;
}

// Some rows split a literal, as in "\xfa" "a", because a hex escape takes in as many hex digits as
// follow and would swallow the letter. The numbers before the tilde skip 16 and 22: 15 is F5, 17
// is F6, 21 is F10 and 23 is F11. The modifier after the semicolon is 2 for Shift, 3 for Alt and 5
// for Ctrl. A byte with the high bit set that does not form UTF-8 counts as Alt with the remaining
// seven bits: 0xe8 without 0x80 is 0x68, 'h'. Empty key lists mean the input must be swallowed
// whole.
const SequenceCase SEQUENCES[] = {
    // Function keys: xterm/VT220 SS3, VT220 tilde forms, Linux console.
    {"xterm_F1", "\x1bOP", {KEY_F1}},
    {"xterm_F4", "\x1bOS", {KEY_F1 + 3}},
    {"vt220_F1", "\x1b[11~", {KEY_F1}},
    {"vt220_F4", "\x1b[14~", {KEY_F1 + 3}},
    {"F5", "\x1b[15~", {KEY_F1 + 4}},
    {"F6", "\x1b[17~", {KEY_F1 + 5}},
    {"F7", "\x1b[18~", {KEY_F1 + 6}},
    {"F8", "\x1b[19~", {KEY_F1 + 7}},
    {"F9", "\x1b[20~", {KEY_F1 + 8}},
    {"F10", "\x1b[21~", {KEY_F10}},
    {"F11", "\x1b[23~", {KEY_F11}},
    {"F12", "\x1b[24~", {KEY_F12}},
    {"linux_F1", "\x1b[[A", {KEY_F1}},
    {"linux_F3", "\x1b[[C", {KEY_F1 + 2}},
    {"linux_F5", "\x1b[[E", {KEY_F1 + 4}},
    // Alt-F keys: xterm modifier 3, ESC before the sequence, SS3 with modifier.
    {"alt_F1_xterm", "\x1b[1;3P", {KEY_ALT_F1}},
    {"alt_F4_xterm", "\x1b[1;3S", {KEY_ALT_F1 + 3}},
    {"alt_F5_xterm", "\x1b[15;3~", {KEY_ALT_F1 + 4}},
    {"alt_F10_xterm", "\x1b[21;3~", {KEY_ALT_F10}},
    {"alt_F1_esc_prefix", "\x1b\x1bOP", {KEY_ALT_F1}},
    {"alt_F10_esc_prefix", "\x1b\x1b[21~", {KEY_ALT_F10}},
    {"alt_F2_linux_esc_prefix", "\x1b\x1b[[B", {KEY_ALT_F1 + 1}},
    {"alt_F3_ss3_modifier", "\x1bO3R", {KEY_ALT_F1 + 2}},
    {"shift_F1", "\x1b[1;2P", {KEY_SHIFT_F1}},
    {"ctrl_F10", "\x1b[21;5~", {KEY_CTRL_F1 + 9}},
    // Cursor and editing keys.
    {"up_csi", "\x1b[A", {KEY_UP}},
    {"down_csi", "\x1b[B", {KEY_DOWN}},
    {"right_csi", "\x1b[C", {KEY_RIGHT}},
    {"left_csi", "\x1b[D", {KEY_LEFT}},
    {"up_ss3", "\x1bOA", {KEY_UP}},
    {"left_ss3", "\x1bOD", {KEY_LEFT}},
    {"home_csi_H", "\x1b[H", {KEY_HOME}},
    {"end_csi_F", "\x1b[F", {KEY_END}},
    {"home_1", "\x1b[1~", {KEY_HOME}},
    {"end_4", "\x1b[4~", {KEY_END}},
    {"home_7", "\x1b[7~", {KEY_HOME}},
    {"end_8", "\x1b[8~", {KEY_END}},
    {"home_ss3", "\x1bOH", {KEY_HOME}},
    {"end_ss3", "\x1bOF", {KEY_END}},
    {"ins", "\x1b[2~", {KEY_INS}},
    {"del", "\x1b[3~", {KEY_DEL}},
    {"pgup", "\x1b[5~", {KEY_PGUP}},
    {"pgdn", "\x1b[6~", {KEY_PGDN}},
    {"ctrl_pgup", "\x1b[5;5~", {KEY_CTRL_PGUP}},
    {"ctrl_pgdn", "\x1b[6;5~", {KEY_CTRL_PGDN}},
    {"ctrl_left", "\x1b[1;5D", {KEY_CTRL_LEFT}},
    {"shift_up_is_up", "\x1b[1;2A", {KEY_UP}},
    {"shift_tab", "\x1b[Z", {KEY_SHIFT_TAB}},
    // Alt-letters, either case, both forms.
    {"alt_x_esc", "\x1bx", {KEY_ALT_X}},
    {"alt_X_esc", "\x1bX", {KEY_ALT_X}},
    {"alt_s_esc", "\x1bs", {KEY_ALT_S}},
    {"alt_o_esc_timed_out", "\x1bO", {KEY_ALT_O}},
    {"alt_h_meta", "\xe8", {KEY_ALT_H}},
    {"alt_a_meta_invalid_lead", "\xc1", {KEY_ALT_A}},
    {"alt_z_meta_then_letter", "\xfa" "a", {KEY_ALT_Z, 'a'}},
    // Plain and control keys.
    {"text", "OH2AB", {'O', 'H', '2', 'A', 'B'}},
    {"backspace_del", "\x7f", {KEY_BACKSPACE}},
    {"backspace_bs", "\x08", {KEY_BACKSPACE}},
    {"enter_cr", "\r", {KEY_ENTER}},
    {"enter_lf", "\n", {KEY_ENTER}},
    {"ctrl_c", "\x03", {KEY_CTRL_C}},
    {"ctrl_s_and_q", "\x13\x11", {0x13, 0x11}},
    {"tab", "\t", {KEY_TAB}},
    {"nul_dropped", std::string("\0a", 2), {'a'}},
    // Lone ESC and ESC pairs.
    {"lone_esc", "\x1b", {KEY_ESC}},
    {"two_escs", "\x1b\x1b", {KEY_ESC, KEY_ESC}},
    {"esc_then_sequence_not_f_key", "\x1b\x1b[A", {}},
    // UTF-8 becomes code page 437; UTF-8 wins over meta.
    {"utf8_a_umlaut", "\xc3\xa4", {0x84}},
    {"utf8_finnish", "\xc3\xa4\xc3\xb6\xc3\xa5\xc3\x84\xc3\x96\xc3\x85", {0x84, 0x94, 0x86, 0x8E, 0x99, 0x8F}},
    {"utf8_box_drawing", "\xe2\x95\x94", {201}},
    {"utf8_euro_dropped", "a\xe2\x82\xac" "b", {'a', 'b'}},
    {"utf8_smiley_glyph_dropped", "\xe2\x98\xba", {}},
    {"utf8_emoji_dropped", "\xf0\x9f\x98\x80" "x", {'x'}},
    {"utf8_overlong_is_not_text", "\xe0\x80\x80", {}},
    {"utf8_broken_is_meta", "\xc3" "a", {KEY_ALT_C, 'a'}},
    // Unknown and malformed sequences leave nothing behind.
    {"unknown_csi", "\x1b[99~x", {'x'}},
    {"unknown_final", "\x1b[1;5Jx", {'x'}},
    {"focus_event", "\x1b[Ix", {'x'}},
    {"private_reply", "\x1b[?1;2cx", {'x'}},
    {"too_many_parameters", "\x1b[1;2;3Ax", {'x'}},
    {"unknown_modifier", "\x1b[1;7Px", {'x'}},
    {"csi_broken_off", "\x1b[1;\x1b[A", {KEY_UP}},
    {"endless_parameters", "\x1b[111111111111111111111111~x", {'x'}},
    {"lone_csi_introducer", "\x1b[", {}},
    {"unknown_linux_key", "\x1b[[Zx", {'x'}},
    {"alt_digit_dropped", "\x1b" "1x", {'x'}},
    {"alt_enter_dropped", "\x1b\rx", {'x'}},
    // Several keys in one read.
    {"mixed", "a\x1b[Ab\x1bOPc", {'a', KEY_UP, 'b', KEY_F1, 'c'}},
};

// The last argument names each case after its row instead of its index, giving for example
// Table/KeyDecoderSequence.DecodesToKeys/xterm_F1.
INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderSequence, testing::ValuesIn(SEQUENCES),
                         [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
    KeyDecoder d;
    resetKeyDecoder(d);
    std::vector<int> keys;
    const uint8_t esc = 0x1b;
    // Nothing can be reported yet, because ESC may be a key by itself or the start of a sequence.
    // The wait is counted from the time passed in here, 500.
    decodeKeyBytes(d, &esc, 1, 500, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(KEY_ESCAPE_WAIT_MS, keyDecoderWaitMs(d, 500));
    // One millisecond before the limit the ESC is still held, and the decoder asks for just that
    // last millisecond.
    decodeKeyBytes(d, nullptr, 0, 500 + KEY_ESCAPE_WAIT_MS - 1, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(1, keyDecoderWaitMs(d, 500 + KEY_ESCAPE_WAIT_MS - 1));
    // The limit itself counts as run out: the key comes at exactly the full wait, not one
    // millisecond later.
    decodeKeyBytes(d, nullptr, 0, 500 + KEY_ESCAPE_WAIT_MS, keys);
    EXPECT_EQ(std::vector<int>{KEY_ESC}, keys);
    // With nothing pending there is no time to wait for, and -1 says so; poll() reads the same
    // value as no timeout.
    EXPECT_EQ(-1, keyDecoderWaitMs(d, 600));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheWait) {
    KeyDecoder d;
    resetKeyDecoder(d);
    std::vector<int> keys;
    // The cuts fall after the introducer and between the number and its modifier, so the decoder
    // has to keep the parameters read so far from call to call. Joined, the bytes are ESC [15;3~,
    // which is Alt-F5.
    const uint8_t part1[] = {0x1b, '['};
    const uint8_t part2[] = {'1', '5'};
    const uint8_t part3[] = {';', '3', '~'};
    decodeKeyBytes(d, part1, sizeof part1, 100, keys);
    decodeKeyBytes(d, part2, sizeof part2, 105, keys);
    EXPECT_TRUE(keys.empty());
    decodeKeyBytes(d, part3, sizeof part3, 110, keys);
    EXPECT_EQ(std::vector<int>{KEY_ALT_F1 + 4}, keys);
}

TEST(KeyDecoder, EscThenLetterAfterTheWaitAreTwoKeys) {
    KeyDecoder d;
    resetKeyDecoder(d);
    std::vector<int> keys;
    const uint8_t esc = 0x1b, x = 'x';
    decodeKeyBytes(d, &esc, 1, 100, keys);
    // The late call brings a new byte and an expired ESC together. The ESC must be settled by the
    // time given before 'x' is looked at; otherwise the two would join into Alt-X.
    decodeKeyBytes(d, &x, 1, 100 + KEY_ESCAPE_WAIT_MS + 50, keys);  // no poll in between
    EXPECT_EQ((std::vector<int>{KEY_ESC, 'x'}), keys);
}

TEST(KeyDecoder, Utf8SplitAcrossReads) {
    KeyDecoder d;
    resetKeyDecoder(d);
    std::vector<int> keys;
    // 0xc3 alone could also be Alt-C, since 0xc3 without the high bit is 'C'. It is held until the
    // next byte decides: with 0xb6 it forms U+00F6, which is 0x94 in code page 437.
    const uint8_t lead = 0xc3, tail = 0xb6;
    decodeKeyBytes(d, &lead, 1, 100, keys);
    EXPECT_TRUE(keys.empty());
    decodeKeyBytes(d, &tail, 1, 110, keys);
    EXPECT_EQ(std::vector<int>{0x94}, keys);  // ö, not Alt-C
}

TEST(KeyDecoder, AltLetterTableCoversEveryLetter) {
    // These six are the ends of the three letter rows of a QWERTY keyboard, with P and M in upper
    // case to show that case does not matter.
    EXPECT_EQ(KEY_ALT_Q, altLetterKey('q'));
    EXPECT_EQ(KEY_ALT_P, altLetterKey('P'));
    EXPECT_EQ(KEY_ALT_A, altLetterKey('a'));
    EXPECT_EQ(KEY_ALT_L, altLetterKey('l'));
    EXPECT_EQ(KEY_ALT_Z, altLetterKey('z'));
    EXPECT_EQ(KEY_ALT_M, altLetterKey('M'));
    EXPECT_EQ(KEY_ALT_H, altLetterKey('h'));
    EXPECT_EQ(KEY_ALT_K, altLetterKey('k'));
    // Zero means that the character has no Alt-letter key.
    EXPECT_EQ(0, altLetterKey('1'));
    // The range holds 35 values for 26 letters, so this catches a letter left without a key but
    // not two letters sharing one; the exact checks above cover a few of them by name.
    for (int c = 'a'; c <= 'z'; ++c) {
        int k = altLetterKey(c);
        EXPECT_GE(k, 272) << char(c);
        EXPECT_LE(k, 306) << char(c);
    }
}
}  // namespace
