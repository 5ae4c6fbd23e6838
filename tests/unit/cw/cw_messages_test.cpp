// SPDX-License-Identifier: GPL-3.0-or-later
// Message templates, the pending call sent letter by letter from the screen,
// the CW keys and keyboard sending, over the keyer ticked by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/entry_editor.h"
#include "cw/cw_messages.h"
#include "cw/keyer.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

namespace {
// Follows CW text from a key or template to the keyer's queue, with no hardware or real time
// involved. Templates are expanded at once, except that a call may stay pending, and serviceCw
// then fetches it letter by letter from the editor's screen row. The tests act as the clock by
// calling serviceCw and keyerTick in turn, and compare what was queued. Settings, rules, screen,
// editor and keyer are globals, so the fixture sets them all up afresh for each test.
constexpr int ROW = 15;
constexpr int CONTEST = 0;

class CwMessagesTest : public ::testing::Test {
protected:
    // The editor points at this member and the tests pass it to the key handlers too, so a changed
    // field is seen by both.
    QsoRecord record{};

    void SetUp() override {
        resetSettings();
        resetRules();
        resetLog();  // a log left by another suite would make the call a dupe
        resetVideo();
        resetScreen();
        resetEditor();
        useTestKeys(true);
        useRecordingSound(true);
        useManualKeyer(true);
        gRules.selectedContest = CONTEST;
        // Content 3 lets both %N and %S produce text, and number type 1 writes the number with
        // three digits.
        contest().messageContent = 3;
        contest().numberType = 1;
        std::strcpy(gUserInfo.ownCall, "OH2XYZ");
        // The output has to be chosen before openCwOutput is called below.
        gSettings.cwOutput = CW_OUTPUT_SPEAKER;
        resetCwSend();
        openCwOutput();
        // The speed tests count from this value.
        gCw.speed = 140;
        setCwSpeed(false);
        record.numberSent = 5;
        std::strcpy(record.groupSent, "KALLE");
        gEditor.active = true;
        // A pending call is read from this screen row and not from the record, so showCall alone
        // changes what is sent.
        gEditor.row = ROW;
        gEditor.record = &record;
        showCall("OH2AB");
    }
    void TearDown() override {
        resetKeyer();
        useManualKeyer(false);
        useRecordingSound(false);
        useTestKeys(false);
        // The keyboard test installs an observer and does not remove it, so it is taken away here
        // before it can run in another suite.
        setKeyReadObserver(nullptr);
        resetEditor();
    }
    ContestRules& contest() { return gRules.rows[CONTEST]; }
    void showCall(const char* call) {
        // The field is blanked first, so that a shorter call leaves no letters of the previous
        // one; "OH" after "OH2AB" must read as two letters. The field is ten cells wide, and call
        // should not be longer.
        for (int c = 0; c < 10; ++c) gVideo.cells[ROW][6 + c].ch = ' ';
        for (int c = 0; call[c]; ++c) gVideo.cells[ROW][6 + c].ch = static_cast<uint8_t>(call[c]);
    }
    std::string expand(const char* message) {
        char out[CW_TEXT_MAX + 1];
        int length = expandMessage(message, record, out);
        // The returned length must agree with the terminator for every template the tests expand.
        EXPECT_EQ(length, static_cast<int>(std::strlen(out)));
        return out;
    }
    // What has been handed to the keyer, in order.
    static std::string queued() {
        KeyerState k = keyerSnapshot();
        std::string text;
        // Starts at 0 and not at sendIndex, so characters already sent are included. It gives the
        // full text only while the queue has not wrapped round.
        for (int i = 0; i != k.queueHead; i = (i + 1) % CW_QUEUE_SIZE) text += static_cast<char>(k.cwQueue[i]);
        return text;
    }
    // One character through the keyer and the service step.
    static bool step() {
        // Idleness is judged before serviceCw, which may queue the next letter of a pending call.
        // False is returned only if the keyer had nothing to do and no call is waiting after the
        // service step. Otherwise the keyer gets one tick, so a character takes many calls.
        KeyerState k = keyerSnapshot();
        bool idle = k.sendIndex == k.queueHead && k.elementPattern == 0 && k.tickCountdown == 0;
        serviceCw();
        if (idle && gCwSend.callSendState == CALL_NOTHING_PENDING) return false;
        keyerTick();
        return true;
    }
    static void runOut() {
        // The bound keeps a call that never finishes from hanging the test; the checks that follow
        // would then fail.
        for (int i = 0; i < 200000 && step(); ++i) {
        }
    }
};

struct ExpandCase {
    const char* message;
    int number;
    const char* group;
    const char* expected;
};

TEST_F(CwMessagesTest, ExpansionTable) {
    const ExpandCase cases[] = {
        {"TEST %O %O TEST", 5, "KALLE", "TEST OH2XYZ OH2XYZ TEST "},
        {"TU 5NN %N %S", 5, "KALLE", "TU 5NN TT5 K_A_L_L_E "},
        {"TU 5NN %N %S", 190, "KAL", "TU 5NN ANT K_A_L "},      // with 1 as A below
        {"%S", 5, "KAL  ", "K_A_L_ _  "},                     // stored with trailing blanks
        {"tu %o %d", 5, "", "TU OH2XYZ OH2AB "},
        {"NR? %X 50%", 5, "", "NR? %X 50% "},
        {"TU 5NN %N %S", -1, "KALLE", "TU 5NN K_A_L_L_E "},   // no number: nothing
        {"%N", 1234, "", "A234 "},                            // cut only in the first three
    };
    // With 1 cut to A, 190 becomes ANT (9 as N, 0 as T), while 1234 becomes A234. Number 5 is
    // first padded to 005 and gives TT5. For -1 the blank after %N goes as well, so no double
    // blank remains. Group letters are joined by underscores, and unknown codes such as %X pass
    // through as they are.
    gSettings.cutOneAsA = 1;
    for (const ExpandCase& c : cases) {
        record.numberSent = static_cast<int16_t>(c.number);
        std::strcpy(record.groupSent, c.group);
        EXPECT_EQ(expand(c.message), c.expected) << c.message;
    }
}

TEST_F(CwMessagesTest, NumberFormsAndContestsWithoutNumberOrGroup) {
    // The settings accumulate from here on. Without leading zeros the number keeps its width of
    // three and is padded with blanks.
    gSettings.leadingZeros = 0;
    EXPECT_EQ(expand("%N"), "  5 ");
    gSettings.leadingZeros = 1;
    // Number type 2 has two digits, so 5 becomes 05 and then T5.
    contest().numberType = 2;
    EXPECT_EQ(expand("%N"), "T5 ");
    gSettings.cutZeroAsT = 0;
    EXPECT_EQ(expand("%N"), "05 ");
    contest().messageContent = 2;  // a group only
    EXPECT_EQ(expand("TU 5NN %N %S"), "TU 5NN K_A_L_L_E ");
    contest().messageContent = 0;
    EXPECT_EQ(expand("TU 5NN %N %S"), "TU 5NN ");
}

TEST_F(CwMessagesTest, NationalLettersAndSerialOutputs) {
    // Ä, Ö, Å and Ü are sent as the codes [, \, ] and ^.
    EXPECT_EQ(expand("HÄLÖ ÅÜ"_cp), "H[L\\ ]^ ");
    gSettings.cwOutput = CW_OUTPUT_ASCII;
    EXPECT_EQ(expand("%C %S"), "OH2AB KALLE ");  // %C at once, the group as it is
    EXPECT_EQ(gCwSend.callSendState, CALL_NOTHING_PENDING);
}

TEST_F(CwMessagesTest, CallMarksWhereThePendingCallGoes) {
    // Both marks expand to nothing and only the blanks around them remain. The position recorded
    // is that of the first mark, right after "DE ".
    EXPECT_EQ(expand("DE %C %C"), "DE   ");
    EXPECT_EQ(gCwSend.callSendState, CALL_PENDING);
    EXPECT_EQ(gCwSend.callPosition, 3);
}

TEST_F(CwMessagesTest, ATextNeverPassesItsLimit) {
    std::strcpy(gUserInfo.ownCall, "OH2XYZXYZXY");
    // Fourteen times eleven characters make 154, more than a text may hold. The buffer in expand
    // has room for just CW_TEXT_MAX and the terminator, so the expansion must stop by itself.
    std::string text = expand("%O%O%O%O%O%O%O%O%O%O%O%O%O%O");
    EXPECT_EQ(text.size(), static_cast<size_t>(CW_TEXT_MAX));
}

TEST_F(CwMessagesTest, PlainMessageEndsWithTheBurstReturn) {
    handleCwKey(KEY_F1 + 2, record);  // F3 "TU %O TEST"
    EXPECT_EQ(queued(), "TU OH2XYZ TEST $");
}

TEST_F(CwMessagesTest, InsSendsTheCallFromTheScreenLetterByLetter) {
    sendCwMessageKey(CW_MSG_INS, record);
    EXPECT_EQ(queued(), "");  // nothing until the service step
    serviceCw();
    // Only one letter is queued at a time, which is why the digit can still be corrected below.
    EXPECT_EQ(queued(), "O");
    // The operator corrects the call before the keyer reaches the digit.
    showCall("OH3AB");
    runOut();
    EXPECT_EQ(queued(), "OH3AB 5NN TT5 K_A_L_L_E $");
    // What is remembered is the call as it went out, not as it stood when the key was pressed.
    EXPECT_EQ(std::string(gCwSend.sentCall), "OH3AB");
    EXPECT_EQ(gCwSend.callSendState, CALL_NOTHING_PENDING);
}

TEST_F(CwMessagesTest, MessageDuringThePendingCallFollowsIt) {
    sendCwMessageKey(CW_MSG_INS, record);
    serviceCw();
    // The text is added to the tail waiting behind the call, so the two messages share a single
    // closing $.
    handleCwKey(KEY_F1, record);
    runOut();
    EXPECT_EQ(queued(), "OH2AB 5NN TT5 K_A_L_L_E TEST OH2XYZ OH2XYZ TEST $");
}

TEST_F(CwMessagesTest, AMessageThatDoesNotFitBehindTheCallIsDropped) {
    std::strcpy(gSettings.cwMessages[CW_MSG_F4], "%O%O%O%O%O%O%O%O%O%O%O%O%O%O");
    std::strcpy(gUserInfo.ownCall, "OH2XYZXYZXY");
    sendCwMessageKey(CW_MSG_INS, record);
    // The tail already holds the rest of the Ins message. F4 expands to the full limit, so it
    // cannot fit behind that and is refused whole, not cut.
    size_t before = std::strlen(gCwSend.pendingTail);
    handleCwKey(KEY_F1 + 3, record);
    EXPECT_EQ(std::strlen(gCwSend.pendingTail), before);
}

TEST_F(CwMessagesTest, PlusAdvancedSendsTheCallFirstWhenNotYetSent) {
    gSettings.insertPlusAdvanced = 1;
    sendCwMessageKey(CW_MSG_PLUS, record);
    // The call goes out as a burst of its own, closed by its own $, and is queued without a
    // service step.
    EXPECT_EQ(queued(), "OH2AB $TU OH2XYZ TEST $");
}

TEST_F(CwMessagesTest, CallShorterThanWhatWasSentEndsTheCall) {
    sendCwMessageKey(CW_MSG_INS, record);
    serviceCw();
    // Runs until O, H and 2 have been handed over; the count only guards against an endless loop.
    for (int i = 0; i < 2000 && queued().size() < 3; ++i) step();
    showCall("OH");  // the rest of the call deleted while sending
    runOut();
    EXPECT_EQ(gCwSend.callSendState, CALL_NOTHING_PENDING);
    // The 2 cannot be taken back, so the call ends there and the rest of the message follows after
    // the blank.
    EXPECT_EQ(queued().substr(0, 4), "OH2 ");
}

TEST_F(CwMessagesTest, NoOutputOpenMakesEveryKeyDoNothing) {
    closeCwOutput();
    handleCwKey(KEY_F1, record);
    handleCwKey(KEY_ALT_F10, record);
    handleCwKey(KEY_ALT_I, record);
    sendCwMessageKey(CW_MSG_INS, record);
    EXPECT_EQ(gCwSend.callSendState, CALL_NOTHING_PENDING);
    EXPECT_EQ(gCw.speed, 140);
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE);
}

TEST_F(CwMessagesTest, SpeedKeysStayWithinTheLimits) {
    gCw.speed = 495;
    gSettings.speedStep = 10;
    handleCwKey(KEY_ALT_F10, record);
    // 495 + 10 would pass the upper limit, so the step is refused with a tone and not shortened to
    // fit.
    EXPECT_EQ(gCw.speed, 495);
    ASSERT_FALSE(recordedTones().empty());
    EXPECT_EQ(recordedTones().back().hz, 1200);
    gCw.speed = 140;
    handleCwKey(KEY_ALT_F10, record);
    EXPECT_EQ(gCw.speed, 150);
    EXPECT_EQ(keyerSnapshot().unitDivisor, 24);  // the new rate at once
    gCw.speed = 10;
    // Alt-F9 steps down. 10 - 10 would give 0, which is refused, while 11 - 10 = 1 is still
    // allowed.
    handleCwKey(KEY_ALT_F1 + 8, record);
    EXPECT_EQ(gCw.speed, 10);
    handleCwKey(KEY_ALT_F1 + 8, record);
    EXPECT_EQ(gCw.speed, 10);
    gCw.speed = 11;
    handleCwKey(KEY_ALT_F1 + 8, record);
    EXPECT_EQ(gCw.speed, 1);
}

TEST_F(CwMessagesTest, SecondSpeedSwapsBack) {
    handleCwKey(KEY_F12, record);
    EXPECT_EQ(gCw.speed, 120);
    // Alt-Z does the same as F12: 140 and 120 change places, and a second press restores them.
    handleCwKey(KEY_ALT_Z, record);
    EXPECT_EQ(gCw.speed, 140);
    EXPECT_EQ(gCwSend.secondCwSpeed, 120);
}

TEST_F(CwMessagesTest, EscStopsThePendingCallAndDropsTheQueue) {
    sendCwMessageKey(CW_MSG_INS, record);
    serviceCw();
    handleCwKey(KEY_ESC, record);
    EXPECT_EQ(gCwSend.callSendState, CALL_NOTHING_PENDING);
    KeyerState k = keyerSnapshot();
    // Equal indexes mean that nothing is left to send. The O stays in the array, so queued still
    // shows it, and running on adds no more letters.
    EXPECT_EQ(k.sendIndex, k.queueHead);
    runOut();
    EXPECT_EQ(queued(), "O");
}

// Keyboard sending: the observer runs before every key read, standing in
// for the operator's pauses; each time the keyer sends what is due.
std::string keyboardQueue;
std::string keyboardLine;
// -1 means that no marker was found on the screen.
int markerColumn = -1;
void sendWhatIsDue() {
    // Runs until the queue is empty, the keyer is silent and no sent character waits to be
    // collected. The bound stops a keyer that never falls idle.
    for (int i = 0; i < 200000; ++i) {
        serviceCw();
        KeyerState k = keyerSnapshot();
        if (k.sendIndex == k.queueHead && k.elementPattern == 0 && k.tickCountdown == 0 && !hasSentChar()) break;
        keyerTick();
    }
    serviceCw();
    // The results are rebuilt at each key read. After a test they therefore show the state just
    // before the last key, while the sending window was still open.
    keyboardQueue.clear();
    KeyerState k = keyerSnapshot();
    for (int i = 0; i != k.queueHead; i = (i + 1) % CW_QUEUE_SIZE) keyboardQueue += static_cast<char>(k.cwQueue[i]);
    keyboardLine.clear();
    // Four cells: the three typed characters and the blank after them.
    for (int c = 2; c < 6; ++c) keyboardLine += static_cast<char>(gVideo.cells[23][c].ch);
    markerColumn = -1;
    for (int c = 0; c < 80; ++c)
        if (gVideo.cells[24][c].ch == 0xCA) markerColumn = c;
}

TEST_F(CwMessagesTest, KeyboardSendingSendsTheLineWhileItIsTyped) {
    // The setting is written before resetCwSend so that keyboard sending starts from it.
    gSettings.keyboardCwSpeed = 100;
    resetCwSend();
    setKeyReadObserver(sendWhatIsDue);
    // 0x84 is ä in code page 437. By the time Left is pressed all three letters have been sent,
    // and the marker must stay just after them at column 5.
    queueTestKeys({'c', 'q', 0x84, KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_ESC});
    handleCwKey(KEY_ALT_K, record);
    // c, q and ä went out as typed, upper-cased, ä as its national code.
    EXPECT_EQ(keyboardQueue, "CQ[");
    EXPECT_EQ(markerColumn, 2 + 3);
    EXPECT_EQ(keyboardLine, "cq\x84 ");  // the line shows what was typed
    EXPECT_EQ(gCw.speed, 140);          // the speed put aside comes back
    EXPECT_EQ(gCwSend.callSendState, CALL_NOTHING_PENDING);
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(CwMessagesTest, KeyboardSpeedChangedInsideStaysForNextTime) {
    gSettings.keyboardCwSpeed = 100;
    resetCwSend();
    // The second Alt-K closes the sending window, as ESC does. Alt-F10 raised 100 to 110, which is
    // kept apart from the normal 140.
    queueTestKeys({KEY_ALT_F10, KEY_ALT_K});
    handleCwKey(KEY_ALT_K, record);
    EXPECT_EQ(gCwSend.keyboardSpeed, 110);
    EXPECT_EQ(gCw.speed, 140);
}

TEST_F(CwMessagesTest, KeyboardLineFullShiftsLeft) {
    gSettings.beeps = 1;
    // Fills the line exactly, so the t that follows needs a place. No observer is installed, so
    // nothing is sent between the keys.
    for (int i = 0; i < KEYBOARD_LINE_LENGTH; ++i) queueTestKeys({'e'});
    queueTestKeys({'t', KEY_ESC});
    handleCwKey(KEY_ALT_K, record);
    // Nothing had been sent, so the first character was lost with a beep.
    bool beeped = false;
    // 800 Hz is looked for among all recorded tones, since others may come after it.
    for (const ToneEvent& t : recordedTones()) beeped = beeped || t.hz == 800;
    EXPECT_TRUE(beeped);
}

}  // namespace
