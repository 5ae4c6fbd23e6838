// SPDX-License-Identifier: GPL-3.0-or-later
// The settings records, their defaults and their byte layouts in
// KARVELO.CFG. Each block's layout is one visit function below, used both
// to write and to read, so the offsets stand in one place.
#include "model/settings.h"

#include <cstring>

#include "platform/le_bytes.h"

// Turns the user information and the settings into the 1040 bytes of the configuration file and
// back, supplies the defaults and repairs values that a read brought in. One visit function serves
// both directions: with a BlockWriter it stores the fields, with a BlockReader it fills them.
// decodeConfigFile hands over texts and numbers just as they are stored, so checkUserInfo and
// checkSettings have to run on its result before a text is used as a C string or a number as a
// divisor or index. Of the functions here only resetSettings touches the two globals; the others
// work on what the caller passes.
UserInfo gUserInfo;
// All zeros is not a usable state: pageLength, rateRounding and cwSerialBaud, among others, have
// lower limits above 0. The record needs resetSettings or a checked load before it is used.
Settings gSettings;

namespace {
// Writes fields into a block; texts up to their terminator, zeros after it.
struct BlockWriter {
    // Start of the block, not of the file: the visit functions count their offsets from here.
    // Nothing checks the length, so the caller provides room for the whole block.
    uint8_t* out;
    // Takes the value by copy where BlockReader takes a reference; that is what lets one visit
    // function accept a const record for writing and a mutable one for reading.
    void i16(int offset, int16_t v) { putI16(out + offset, v); }
    void u8(int offset, uint8_t v) { out[offset] = v; }
    // N is deduced from the array member, so the array's size is also the width of the field in
    // the file. Resizing a member changes how many bytes are written and can run into the next
    // offset.
    template <size_t N>
    void text(int offset, const char (&t)[N]) {
        // The first loop stops at N - 1 characters, so the last byte is zero even when the text in
        // memory has no terminator.
        size_t i = 0;
        for (; i + 1 < N && t[i]; ++i) out[offset + i] = static_cast<uint8_t>(t[i]);
        for (; i < N; ++i) out[offset + i] = 0;
    }
};

// Reads fields from a block; texts byte for byte as stored (checked later).
struct BlockReader {
    const uint8_t* in;
    void i16(int offset, int16_t& v) { v = getI16(in + offset); }
    void u8(int offset, uint8_t& v) { v = in[offset]; }
    template <size_t N>
    void text(int offset, char (&t)[N]) {
        // All N bytes are taken, including those after a terminator, and none is forced to zero.
        // That leaves a damaged text recognisable to terminated().
        for (size_t i = 0; i < N; ++i) t[i] = static_cast<char>(in[offset + i]);
    }
};

// Block 1, 470 bytes.
template <class U, class V>
void visitUserInfo(U& u, V& v) {
    // These offsets are the file format. Moving one makes existing files read wrongly, and a field
    // left out here would be neither saved nor loaded.
    v.text(0, u.ownCall);
    v.text(12, u.contestClass);
    v.text(44, u.operatorName);
    v.text(76, u.address1);
    v.text(108, u.address2);
    v.text(140, u.address3);
    v.text(172, u.transmitter);
    v.i16(236, u.powerWatts);
    v.text(238, u.antennas);
    v.text(296, u.remarks1);
    v.text(354, u.remarks2);
    v.text(412, u.remarks3);
}

// Block 2, 66 bytes: general and printer options (16-bit fields at odd
// offsets after the 8-bit bar characters).
template <class S, class V>
void visitGeneral(S& s, V& v) {
    v.i16(0, s.printerPort);
    v.i16(2, s.pageLength);
    v.i16(4, s.printHeaderLine);
    v.i16(6, s.topMargin);
    v.i16(8, s.bottomMargin);
    v.i16(10, s.printPeriodLines);
    // One byte wide, so the next field starts at 13 instead of 14, and the 16-bit fields stay at
    // odd offsets until the second bar character at 23 brings them back to even ones.
    v.u8(12, s.printBarChar);
    v.i16(13, s.formFeedAfterPrint);
    v.i16(15, s.formFeedByCode);
    v.i16(17, s.printSubtotals);
    v.i16(19, s.printPointsAndDupes);
    v.i16(21, s.printerType);
    v.u8(23, s.fileBarChar);
    v.i16(24, s.newFileEntryMode);
    v.i16(26, s.dupeCheck);
    v.i16(28, s.beeps);
    v.text(30, s.defaultPrefix);
    v.i16(38, s.autoSave);
    v.i16(40, s.autoSaveInterval);
    v.i16(42, s.gmtOffsetHours);
    v.i16(44, s.rateRounding);
    v.i16(46, s.timeStampOnEnter);
    v.i16(48, s.autoCheckCall);
    v.i16(50, s.leadingZeros);
    v.i16(52, s.insertModeDefault);
    v.i16(54, s.autoCheckPartialAlways);
    v.i16(56, s.colourScheme);
    v.i16(58, s.copyNumberFromLog);
    v.i16(60, s.autoTab);
    v.i16(62, s.loadShowsList);
    v.i16(64, s.clockFromRtc);
}

// Block 3, 482 bytes: CW options.
template <class S, class V>
void visitCw(S& s, V& v) {
    v.i16(0, s.wordSpace);
    v.i16(2, s.groupLetterSpace);
    v.i16(4, s.burstStep);
    v.i16(6, s.cwSpeed);
    v.i16(8, s.cwSpeed2);
    v.i16(10, s.keyboardCwSpeed);
    v.i16(12, s.speedStep);
    v.i16(14, s.cwOutput);
    v.i16(16, s.cwSerialPort);
    v.i16(18, s.cwSerialBaud);
    v.i16(20, s.cutZeroAsT);
    v.i16(22, s.cutOneAsA);
    v.i16(24, s.cutNineAsN);
    v.text(26, s.nationalCharAe);
    v.text(28, s.nationalCharOe);
    v.text(30, s.nationalCharAa);
    v.text(32, s.nationalCharUe);
    // Each message has a 32-byte slot: message 0 starts at 34, message 13 at 34 + 32 * 13 = 450,
    // and its slot ends at 482, the end of the block.
    for (int i = 0; i < CW_MESSAGE_COUNT; ++i) v.text(34 + 32 * i, s.cwMessages[i]);
}

// Block 4, 10 bytes: key behaviour.
template <class S, class V>
void visitKeys(S& s, V& v) {
    v.i16(0, s.insertSendsMessage);
    v.i16(2, s.spaceJumpsToReceived);
    v.i16(4, s.plusSendsMessage);
    v.i16(6, s.insertMovesToReceived);
    v.i16(8, s.insertPlusAdvanced);
}

// Block 5, 12 bytes: OHC database options.
template <class S, class V>
void visitOhc(S& s, V& v) {
    v.i16(0, s.ohcEnabled);
    v.i16(2, s.ohcRememberNumbers);
    v.i16(4, s.ohcInCheckPartial);
    v.i16(6, s.ohcInAutoCheckPartial);
    v.i16(8, s.ohcAutoUpdate);
    v.i16(10, s.ohcWarnNoNumbers);
}

// File offset and size of each block, in file order.
struct BlockPlace {
    int offset, size;
};
// Each offset is the sum of the sizes before it: 470 + 66 = 536, + 482 = 1018, + 10 = 1028, and
// the last block ends at 1040. Encoding and decoding pair row numbers with visit functions by
// hand, so the rows cannot be reordered alone.
constexpr BlockPlace CONFIG_BLOCKS[5] = {
    {0, USER_INFO_SIZE}, {470, GENERAL_BLOCK_SIZE}, {536, CW_BLOCK_SIZE}, {1018, KEYS_BLOCK_SIZE}, {1028, OHC_BLOCK_SIZE},
};

// The position in this list is the message's index in cwMessages and so its slot in the file;
// inserting one in the middle would shift the meaning of the slots after it.
const char* const DEFAULT_CW_MESSAGES[CW_MESSAGE_COUNT] = {
    "TEST %O %O TEST", "TU 5NN %N %S", "TU %O TEST", "%O", "%C", "%N", "%S",
    "TU", "DE", "SANA?", "NR?", "?", "%C 5NN %N %S", "TU %O TEST",
};

// Clears the whole array first, which supplies the terminator; a value longer than N - 1
// characters is cut.
template <size_t N>
void setText(char (&t)[N], const char* value) {
    std::memset(t, 0, N);
    for (size_t i = 0; i + 1 < N && value[i]; ++i) t[i] = value[i];
}

// Looks only inside the array, so it can be asked about a text that strlen would run past.
template <size_t N>
bool terminated(const char (&t)[N]) {
    return std::memchr(t, 0, N) != nullptr;
}

// A value that a later computation divides by, indexes a table with or
// counts a loop with; out of its limits it gets the default.
struct SettingLimit {
    // A pointer to member lets one loop check many fields, but only int16_t ones; the 8-bit bar
    // characters cannot be listed here.
    int16_t Settings::* field;
    int16_t low, high;
};
// Both limits are allowed values. Every default lies inside its own limits, and must stay so, or
// checkSettings would replace a bad value with another bad one.
const SettingLimit SETTING_LIMITS[] = {
    {&Settings::printerPort, 0, 2},      {&Settings::pageLength, 1, 9999},
    {&Settings::topMargin, 0, 9},        {&Settings::bottomMargin, 0, 9},
    {&Settings::printerType, 0, 1},      {&Settings::newFileEntryMode, 0, 1},
    {&Settings::autoSave, 0, 2},         {&Settings::autoSaveInterval, 1, 60},
    {&Settings::gmtOffsetHours, -12, 12}, {&Settings::rateRounding, 1, 60},
    {&Settings::colourScheme, 0, 1},     {&Settings::wordSpace, 0, 9},
    {&Settings::groupLetterSpace, 0, 9}, {&Settings::burstStep, 1, 100},
    {&Settings::cwSpeed, 5, 495},        {&Settings::cwSpeed2, 5, 495},
    {&Settings::keyboardCwSpeed, 5, 495}, {&Settings::speedStep, 1, 100},
    {&Settings::cwOutput, 0, 11},        {&Settings::cwSerialPort, 1, 2},
    {&Settings::cwSerialBaud, 300, 19200},
};
}  // namespace

// Copies one group of settings by writing it to bytes and reading it back, so the visit function
// also defines which fields belong to the group. Fields of the other blocks in the target stay as
// they were, and an unknown block number changes nothing.
void copySettingsBlock(int block, const Settings& from, Settings& to) {
    // A block that grew beyond 482 bytes would overrun this buffer.
    uint8_t bytes[CW_BLOCK_SIZE];  // the largest of the blocks
    BlockWriter writer{bytes};
    BlockReader reader{bytes};
    switch (block) {
        case SETTINGS_BLOCK_GENERAL: visitGeneral(from, writer); visitGeneral(to, reader); break;
        case SETTINGS_BLOCK_CW: visitCw(from, writer); visitCw(to, reader); break;
        case SETTINGS_BLOCK_KEYS: visitKeys(from, writer); visitKeys(to, reader); break;
        case SETTINGS_BLOCK_OHC: visitOhc(from, writer); visitOhc(to, reader); break;
        default: break;
    }
}

Settings defaultSettings() {
    Settings s;
    // Also zeroes any padding and any field that gets no value below.
    std::memset(&s, 0, sizeof s);
    s.printerPort = 0;
    s.pageLength = 72;
    s.printHeaderLine = 1;
    s.topMargin = 1;
    s.bottomMargin = 1;
    s.printPeriodLines = 1;
    s.printBarChar = 179;
    s.formFeedAfterPrint = 1;
    s.formFeedByCode = 1;
    s.printSubtotals = 1;
    s.printPointsAndDupes = 1;
    s.printerType = 0;
    s.fileBarChar = 179;
    s.newFileEntryMode = 0;
    s.dupeCheck = 1;
    s.beeps = 1;
    setText(s.defaultPrefix, "OH");
    s.autoSave = 1;  // "AINA": a power cut loses no stored contact
    s.autoSaveInterval = 10;
    s.gmtOffsetHours = 0;
    s.rateRounding = 5;
    s.timeStampOnEnter = 1;
    s.autoCheckCall = 0;
    s.leadingZeros = 1;
    s.insertModeDefault = 0;
    s.autoCheckPartialAlways = 1;
    s.colourScheme = 0;
    s.copyNumberFromLog = 1;
    s.autoTab = 0;
    s.loadShowsList = 0;
    s.clockFromRtc = 0;

    s.wordSpace = 3;
    s.groupLetterSpace = 2;
    s.burstStep = 10;
    s.cwSpeed = 140;
    s.cwSpeed2 = 120;
    s.keyboardCwSpeed = 100;
    s.speedStep = 10;
    s.cwOutput = 0;
    s.cwSerialPort = 1;
    s.cwSerialBaud = 9600;
    s.cutZeroAsT = 1;
    s.cutOneAsA = 0;
    s.cutNineAsN = 1;
    setText(s.nationalCharAe, "[");
    setText(s.nationalCharOe, "\\");
    setText(s.nationalCharAa, "]");
    setText(s.nationalCharUe, "^");
    for (int i = 0; i < CW_MESSAGE_COUNT; ++i) setText(s.cwMessages[i], DEFAULT_CW_MESSAGES[i]);

    s.insertSendsMessage = 1;
    s.spaceJumpsToReceived = 1;
    s.plusSendsMessage = 1;
    s.insertMovesToReceived = 0;
    s.insertPlusAdvanced = 1;

    s.ohcEnabled = 0;
    s.ohcRememberNumbers = 1;
    s.ohcInCheckPartial = 1;
    s.ohcInAutoCheckPartial = 0;
    s.ohcAutoUpdate = 0;
    s.ohcWarnNoNumbers = 1;
    return s;
}

void resetSettings() {
    // Zero bytes make every text empty and powerWatts 0.
    std::memset(&gUserInfo, 0, sizeof gUserInfo);
    gSettings = defaultSettings();
}

// Keeps the remarks, unlike encodeConfigFile.
void encodeUserInfo(const UserInfo& info, uint8_t out[USER_INFO_SIZE]) {
    BlockWriter w{out};
    visitUserInfo(info, w);
}

// Cuts an unterminated text to its first N - 1 characters, whereas checkUserInfo empties such a
// text and counts it.
UserInfo decodeUserInfo(const uint8_t in[USER_INFO_SIZE]) {
    UserInfo info;
    std::memset(&info, 0, sizeof info);
    BlockReader r{in};
    visitUserInfo(info, r);
    // Texts from a file always end inside their arrays.
    info.ownCall[sizeof info.ownCall - 1] = 0;
    info.contestClass[sizeof info.contestClass - 1] = 0;
    info.operatorName[sizeof info.operatorName - 1] = 0;
    info.address1[sizeof info.address1 - 1] = 0;
    info.address2[sizeof info.address2 - 1] = 0;
    info.address3[sizeof info.address3 - 1] = 0;
    info.transmitter[sizeof info.transmitter - 1] = 0;
    info.antennas[sizeof info.antennas - 1] = 0;
    info.remarks1[sizeof info.remarks1 - 1] = 0;
    info.remarks2[sizeof info.remarks2 - 1] = 0;
    info.remarks3[sizeof info.remarks3 - 1] = 0;
    return info;
}

void encodeConfigFile(const UserInfo& info, const Settings& settings, uint8_t out[CONFIG_FILE_SIZE]) {
    // Remarks belong to one log and are never carried into new logs.
    UserInfo stored = info;
    // Cleared in the copy only, so the caller's record keeps its remarks while the file gets empty
    // ones.
    std::memset(stored.remarks1, 0, sizeof stored.remarks1);
    std::memset(stored.remarks2, 0, sizeof stored.remarks2);
    std::memset(stored.remarks3, 0, sizeof stored.remarks3);
    encodeUserInfo(stored, out + CONFIG_BLOCKS[0].offset);
    BlockWriter general{out + CONFIG_BLOCKS[1].offset};
    visitGeneral(settings, general);
    BlockWriter cw{out + CONFIG_BLOCKS[2].offset};
    visitCw(settings, cw);
    BlockWriter keys{out + CONFIG_BLOCKS[3].offset};
    visitKeys(settings, keys);
    BlockWriter ohc{out + CONFIG_BLOCKS[4].offset};
    visitOhc(settings, ohc);
}

bool decodeConfigFile(const uint8_t* data, int size, UserInfo& info, Settings& settings, int& errorNumber) {
    // Blocks are read in file order; the first one that is cut short fails
    // the whole file (errors 80-84, one per block).
    for (int k = 0; k < 5; ++k) {
        // A file of 500 bytes holds block 1 but not block 2, which ends at 536, so it gives error
        // 81; one of 1030 bytes gives 84. Bytes beyond 1040 are ignored.
        if (size < CONFIG_BLOCKS[k].offset + CONFIG_BLOCKS[k].size) {
            errorNumber = 80 + k;
            return false;
        }
    }
    UserInfo newInfo;
    std::memset(&newInfo, 0, sizeof newInfo);
    // A field that no visit function reads would keep its default instead of an undefined value.
    Settings newSettings = defaultSettings();
    BlockReader user{data + CONFIG_BLOCKS[0].offset};
    // Read without decodeUserInfo, which would force the terminators and hide damaged texts from
    // checkUserInfo.
    visitUserInfo(newInfo, user);
    BlockReader general{data + CONFIG_BLOCKS[1].offset};
    visitGeneral(newSettings, general);
    BlockReader cw{data + CONFIG_BLOCKS[2].offset};
    visitCw(newSettings, cw);
    BlockReader keys{data + CONFIG_BLOCKS[3].offset};
    visitKeys(newSettings, keys);
    BlockReader ohc{data + CONFIG_BLOCKS[4].offset};
    visitOhc(newSettings, ohc);
    // Assigned only after everything has been read: on failure the caller's info and settings are
    // unchanged and only errorNumber is set.
    info = newInfo;
    settings = newSettings;
    errorNumber = 0;
    return true;
}

// Empties each text that has no terminator and returns how many it emptied; 0 means nothing was
// changed. powerWatts is not checked.
int checkUserInfo(UserInfo& u) {
    int fixed = 0;
    // The parameter must stay a reference: it keeps the array type, so sizeof t is the array's
    // size and not that of a pointer.
    auto text = [&fixed](auto& t) {
        if (!terminated(t)) {
            std::memset(t, 0, sizeof t);
            ++fixed;
        }
    };
    text(u.ownCall);
    text(u.contestClass);
    text(u.operatorName);
    text(u.address1);
    text(u.address2);
    text(u.address3);
    text(u.transmitter);
    text(u.antennas);
    text(u.remarks1);
    text(u.remarks2);
    text(u.remarks3);
    return fixed;
}

// Returns the number of values replaced, numbers and texts together. A rateRounding of 0 is below
// its limit 1 and becomes 5, adding one to the count, while 60 is kept.
int checkSettings(Settings& s) {
    const Settings defaults = defaultSettings();
    int fixed = 0;
    for (const SettingLimit& limit : SETTING_LIMITS) {
        int16_t& value = s.*limit.field;
        if (value < limit.low || value > limit.high) {
            value = defaults.*limit.field;
            ++fixed;
        }
    }
    auto text = [&fixed](auto& t, const auto& fallback) {
        if (!terminated(t)) {
            // Both arrays are the same member of Settings and so equal in size, which makes
            // copying sizeof t bytes bring the default's terminator along.
            std::memcpy(t, fallback, sizeof t);
            ++fixed;
        }
    };
    text(s.defaultPrefix, defaults.defaultPrefix);
    text(s.nationalCharAe, defaults.nationalCharAe);
    text(s.nationalCharOe, defaults.nationalCharOe);
    text(s.nationalCharAa, defaults.nationalCharAa);
    text(s.nationalCharUe, defaults.nationalCharUe);
    for (int i = 0; i < CW_MESSAGE_COUNT; ++i) text(s.cwMessages[i], defaults.cwMessages[i]);
    return fixed;
}
