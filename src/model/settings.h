// SPDX-License-Identifier: GPL-3.0-or-later
// The persistent options: UserInfo (the operator's own data) and Settings
// (printing, general, CW, keys, OHC database), kept in KARVELO.CFG
// (files/config_file.h reads and writes the file).
#pragma once
#include <cstdint>

inline constexpr int USER_INFO_SIZE = 470;
inline constexpr int GENERAL_BLOCK_SIZE = 66;
inline constexpr int CW_BLOCK_SIZE = 482;
inline constexpr int KEYS_BLOCK_SIZE = 10;
inline constexpr int OHC_BLOCK_SIZE = 12;
inline constexpr int CONFIG_FILE_SIZE = 1040;
inline constexpr int CW_MESSAGE_COUNT = 14;

struct UserInfo {
    char ownCall[12];
    char contestClass[32];
    char operatorName[32];
    char address1[32];
    char address2[32];
    char address3[32];
    char transmitter[64];
    int16_t powerWatts;
    char antennas[58];
    char remarks1[58];
    char remarks2[58];
    char remarks3[58];
};

// Index of each CW message in cwMessages.
enum CwMessageIndex {
    CW_MSG_F1 = 0, CW_MSG_F2, CW_MSG_F3, CW_MSG_F4, CW_MSG_F5, CW_MSG_F6, CW_MSG_F7,
    CW_MSG_ALT_F3, CW_MSG_ALT_F4, CW_MSG_ALT_F5, CW_MSG_ALT_F6, CW_MSG_ALT_F7,
    CW_MSG_INS, CW_MSG_PLUS,
};

struct Settings {
    // block 2: general and printer
    int16_t printerPort;
    int16_t pageLength;
    int16_t printHeaderLine;
    int16_t topMargin;
    int16_t bottomMargin;
    int16_t printPeriodLines;
    uint8_t printBarChar;
    int16_t formFeedAfterPrint;
    int16_t formFeedByCode;
    int16_t printSubtotals;
    int16_t printPointsAndDupes;
    int16_t printerType;
    uint8_t fileBarChar;
    int16_t newFileEntryMode;
    int16_t dupeCheck;
    int16_t beeps;
    char defaultPrefix[8];
    int16_t autoSave;
    int16_t autoSaveInterval;
    int16_t gmtOffsetHours;
    int16_t rateRounding;
    int16_t timeStampOnEnter;
    int16_t autoCheckCall;
    int16_t leadingZeros;
    int16_t insertModeDefault;
    int16_t autoCheckPartialAlways;
    int16_t colourScheme;
    int16_t copyNumberFromLog;
    int16_t autoTab;
    int16_t loadShowsList;
    int16_t clockFromRtc;
    // block 3: CW
    int16_t wordSpace;
    int16_t groupLetterSpace;
    int16_t burstStep;
    int16_t cwSpeed;
    int16_t cwSpeed2;
    int16_t keyboardCwSpeed;
    int16_t speedStep;
    int16_t cwOutput;
    int16_t cwSerialPort;
    int16_t cwSerialBaud;
    int16_t cutZeroAsT;
    int16_t cutOneAsA;
    int16_t cutNineAsN;
    char nationalCharAe[2];
    char nationalCharOe[2];
    char nationalCharAa[2];
    char nationalCharUe[2];
    char cwMessages[CW_MESSAGE_COUNT][32];
    // block 4: keys
    int16_t insertSendsMessage;
    int16_t spaceJumpsToReceived;
    int16_t plusSendsMessage;
    int16_t insertMovesToReceived;
    int16_t insertPlusAdvanced;
    // block 5: OHC database
    int16_t ohcEnabled;
    int16_t ohcRememberNumbers;
    int16_t ohcInCheckPartial;
    int16_t ohcInAutoCheckPartial;
    int16_t ohcAutoUpdate;
    int16_t ohcWarnNoNumbers;
};

extern UserInfo gUserInfo;
extern Settings gSettings;

// Both records to their defaults (start of a run, tests).
void resetSettings();
Settings defaultSettings();

// Block 1 with its remarks (the log file keeps them); texts zero-padded.
void encodeUserInfo(const UserInfo& info, uint8_t out[USER_INFO_SIZE]);
// The texts get their last byte forced to the terminator.
UserInfo decodeUserInfo(const uint8_t in[USER_INFO_SIZE]);
// The whole 1040-byte file image of the records, remarks left empty.
void encodeConfigFile(const UserInfo& info, const Settings& settings, uint8_t out[CONFIG_FILE_SIZE]);
// Decodes a file image; false (and nothing changed) when it is shorter than
// 1040 bytes; errorNumber gets 80-84 for the block that was short.
bool decodeConfigFile(const uint8_t* data, int size, UserInfo& info, Settings& settings, int& errorNumber);
// Checks of values read from the file: a text without its terminator, or a
// number that is a divisor, a table index or a loop count out of its limits,
// gets its default. Each returns how many values it replaced.
int checkUserInfo(UserInfo& info);
int checkSettings(Settings& settings);

// Settings blocks of the config file: 2 general and printer, 3 CW, 4 keys,
// 5 OHC database.
inline constexpr int SETTINGS_BLOCK_GENERAL = 2;
inline constexpr int SETTINGS_BLOCK_CW = 3;
inline constexpr int SETTINGS_BLOCK_KEYS = 4;
inline constexpr int SETTINGS_BLOCK_OHC = 5;
// Copies one block of Settings (a form's working copy accepted), leaving the
// other blocks as they are; through the block's layout, so no field is missed.
void copySettingsBlock(int block, const Settings& from, Settings& to);
