// Copying one block of Settings (a block of KARVELO.CFG) from a form's
// working copy, leaving the other blocks as they are.
#include <cstring>

#include "ui/settings_form_rows.h"

// Copies field by field, so what from holds for other blocks never reaches to. A field added to
// Settings has to be listed under its block here, or a form's change to it stays behind in the
// working copy. from and to must be separate objects, since memcpy does not allow overlap.
void copySettingsBlock(int block, const Settings& from, Settings& to) {
    switch (block) {
        // This block mixes printing fields with general ones such as beeps, autoSave and
        // colourScheme. They are copied together, so a form that edits only some of them must
        // start from a working copy whose other fields are current.
        case 2:
            to.printerPort = from.printerPort;
            to.pageLength = from.pageLength;
            to.printHeaderLine = from.printHeaderLine;
            to.topMargin = from.topMargin;
            to.bottomMargin = from.bottomMargin;
            to.printPeriodLines = from.printPeriodLines;
            to.printBarChar = from.printBarChar;
            to.formFeedAfterPrint = from.formFeedAfterPrint;
            to.formFeedByCode = from.formFeedByCode;
            to.printSubtotals = from.printSubtotals;
            to.printPointsAndDupes = from.printPointsAndDupes;
            to.printerType = from.printerType;
            to.fileBarChar = from.fileBarChar;
            to.newFileEntryMode = from.newFileEntryMode;
            to.dupeCheck = from.dupeCheck;
            to.beeps = from.beeps;
            // sizeof gives the full size only while the field is an array; as a pointer, just the
            // address would be copied and both records would share the text.
            std::memcpy(to.defaultPrefix, from.defaultPrefix, sizeof to.defaultPrefix);
            to.autoSave = from.autoSave;
            to.autoSaveInterval = from.autoSaveInterval;
            to.gmtOffsetHours = from.gmtOffsetHours;
            to.rateRounding = from.rateRounding;
            to.timeStampOnEnter = from.timeStampOnEnter;
            to.autoCheckCall = from.autoCheckCall;
            to.leadingZeros = from.leadingZeros;
            to.insertModeDefault = from.insertModeDefault;
            to.autoCheckPartialAlways = from.autoCheckPartialAlways;
            to.colourScheme = from.colourScheme;
            to.copyNumberFromLog = from.copyNumberFromLog;
            to.autoTab = from.autoTab;
            to.loadShowsList = from.loadShowsList;
            to.clockFromRtc = from.clockFromRtc;
            break;
        case 3:
            to.wordSpace = from.wordSpace;
            to.groupLetterSpace = from.groupLetterSpace;
            to.burstStep = from.burstStep;
            to.cwSpeed = from.cwSpeed;
            to.cwSpeed2 = from.cwSpeed2;
            to.keyboardCwSpeed = from.keyboardCwSpeed;
            to.speedStep = from.speedStep;
            to.cwOutput = from.cwOutput;
            to.cwSerialPort = from.cwSerialPort;
            to.cwSerialBaud = from.cwSerialBaud;
            to.cutZeroAsT = from.cutZeroAsT;
            to.cutOneAsA = from.cutOneAsA;
            to.cutNineAsN = from.cutNineAsN;
            std::memcpy(to.nationalCharAe, from.nationalCharAe, sizeof to.nationalCharAe);
            std::memcpy(to.nationalCharOe, from.nationalCharOe, sizeof to.nationalCharOe);
            std::memcpy(to.nationalCharAa, from.nationalCharAa, sizeof to.nationalCharAa);
            std::memcpy(to.nationalCharUe, from.nationalCharUe, sizeof to.nationalCharUe);
            // The whole message table is copied, unchanged messages included.
            std::memcpy(to.cwMessages, from.cwMessages, sizeof to.cwMessages);
            break;
        case 4:
            to.insertSendsMessage = from.insertSendsMessage;
            to.spaceJumpsToReceived = from.spaceJumpsToReceived;
            to.plusSendsMessage = from.plusSendsMessage;
            to.insertMovesToReceived = from.insertMovesToReceived;
            to.insertPlusAdvanced = from.insertPlusAdvanced;
            break;
        // For example, block 5 with a changed cwSpeed in from copies these six fields and leaves
        // to.cwSpeed as it was.
        case 5:
            to.ohcEnabled = from.ohcEnabled;
            to.ohcRememberNumbers = from.ohcRememberNumbers;
            to.ohcInCheckPartial = from.ohcInCheckPartial;
            to.ohcInAutoCheckPartial = from.ohcInAutoCheckPartial;
            to.ohcAutoUpdate = from.ohcAutoUpdate;
            to.ohcWarnNoNumbers = from.ohcWarnNoNumbers;
            break;
        // Any number outside 2-5 leaves to unchanged, and the caller is not told.
        default: break;
    }
}
