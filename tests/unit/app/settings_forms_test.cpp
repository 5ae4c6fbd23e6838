// SPDX-License-Identifier: GPL-3.0-or-later
// The option forms: where their fields stand, what acceptance copies back
// and writes to KARVELO.CFG, the vertical-bar working values, the side
// effects (colour scheme, Auto Check Partial, CW output, OHC database) and
// that Esc changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/entry_editor.h"
#include "app/settings_forms.h"
#include "cw/keyer.h"
#include "files/ohc_database.h"
#include "model/cw_state.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "ui/dialog_probe.h"
#include "ui/form.h"
#include "ui/forms_test_util.h"
#include "ui/screen.h"

namespace {

// Drives the five option forms with queued keys and checks what they leave in the settings, in
// KARVELO.CFG and on the screen. A test queues its keys, opens a form that reads them until Enter
// or Esc, and then looks at the results. Opening the CW output, setting its speed and loading the
// OHC database go through hooks, which the fixture replaces with recorders, so no device or
// database is needed. The constants here are byte offsets of setting groups in the configuration
// file; the checks add a field's own offset to them.
inline constexpr int BLOCK2 = 470, BLOCK3 = 536, BLOCK4 = 1018, BLOCK5 = 1028;

// What the replaced hooks saw. The vectors keep the argument of each call in order, so a test can
// check the number of calls and their values together.
struct HookCalls {
    int openCwOutput = 0;
    std::vector<int> setCwSpeed;
    std::vector<int> loadOhcDatabase;
    // Starts at -1, which differs from both 0 and 1, so a hook that was not called cannot pass for
    // one that saw the setting off.
    int ohcEnabledWhenLoaded = -1;
    // An input, not a record: the device that the fake open reports as active. Zero plays an
    // output that failed to open.
    int deviceAfterOpen = 0;
};
// Global because the hooks are plain function pointers, and a lambda turned into one cannot
// capture the fixture.
HookCalls gCalls;

// Gives every test default settings, a fresh form and editor, and recording hooks. TearDown puts
// the normal hooks back, so later tests in the same program do not call these recorders.
class SettingsForms : public ::testing::Test {
protected:
    ScratchDirectory dir;
    void SetUp() override {
        dialogProbeStart();
        resetSettings();
        resetForm();
        resetEditor();
        gScreen.insertMode = 0;
        // The record is cleared for each test because it outlives the fixture object.
        gCalls = HookCalls{};
        gCw.activeDevice = 0;
        gSettingsFormHooks = SettingsFormHooks{};
        // Like a real open, the fake changes the active device, because the form decides from it
        // whether to set the speed afterwards.
        gSettingsFormHooks.openCwOutput = [] {
            ++gCalls.openCwOutput;
            gCw.activeDevice = gCalls.deviceAfterOpen;
        };
        gSettingsFormHooks.setCwSpeed = [](int keepQueue) { gCalls.setCwSpeed.push_back(keepQueue); };
        gSettingsFormHooks.loadOhcDatabase = [](int enabled) {
            gCalls.loadOhcDatabase.push_back(enabled);
            // Reads the setting during the call, which shows whether the form has stored the new
            // value by then.
            gCalls.ohcEnabledWhenLoaded = gSettings.ohcEnabled;
        };
    }
    void TearDown() override {
        dialogProbeStop();
        resetSettingsFormHooks();
        gCw.activeDevice = 0;
    }
    static void tabs(int n) {
        for (int i = 0; i < n; ++i) queueTestKeys({KEY_TAB});
    }
    // Reads the file from the current directory. A missing file gives an empty vector, so at() or
    // a size check fails the test cleanly.
    static std::vector<uint8_t> configBytes() {
        std::ifstream in("KARVELO.CFG", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool configWritten() { return std::filesystem::exists("KARVELO.CFG"); }
};

using FormFunction = void (*)();
// The printer and general forms return a redraw answer, so they do not match FormFunction. These
// wrappers drop the answer and let all five forms share one table.
void printerForm() { printerOptionsForm(); }
void generalForm() { generalOptionsForm(); }

// ---- Layout -----------------------------------------------------------------

struct FieldCase {
    const char* form;
    FormFunction open;
    int index;
    int x, y, cells;
    char type;
    // For 'B' these are the two accepted letters, for 'N' the number range, and for text fields
    // high is the length.
    int low, high;
};

class SettingsFormLayout : public SettingsForms, public ::testing::WithParamInterface<FieldCase> {};

// Esc closes the form at once, and the field table it declared stays readable afterwards.
TEST_P(SettingsFormLayout, FieldStandsAfterItsPrompt) {
    const FieldCase& c = GetParam();
    queueTestKeys({KEY_ESC});
    c.open();
    // Guards the index: a form with too few fields must stop the test before the array is read.
    ASSERT_LT(c.index, gForm.table.count);
    const FormField& f = gForm.table.fields[c.index];
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.y, c.y);
    EXPECT_EQ(formFieldCells(f), c.cells);
    EXPECT_EQ(f.type, c.type);
    // Text fields have no lower limit worth comparing and choice lists have neither limit, so
    // those values in the table are placeholders.
    if (c.type != 'S' && c.type != 's' && !formChoiceList(c.type)) {
        EXPECT_EQ(f.low, c.low);
    }
    if (!formChoiceList(c.type)) {
        EXPECT_EQ(f.high, c.high);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SettingsFormLayout,
    ::testing::Values(
        FieldCase{"printer", printerForm, 0, 49, 1, 1, 'B', 'E', 'K'},
        FieldCase{"printer", printerForm, 5, 69, 8, 1, 'B', 'T', 'K'},
        FieldCase{"printer", printerForm, 6, 19, 12, 4, 'p', 0, 0},
        FieldCase{"printer", printerForm, 7, 23, 13, 23, 't', 0, 0},
        FieldCase{"printer", printerForm, 8, 24, 15, 4, 'N', 1, 9999},
        FieldCase{"printer", printerForm, 10, 25, 17, 1, 'N', 0, 9},
        FieldCase{"printer", printerForm, 11, 62, 19, 1, 'B', 'N', 'G'},
        FieldCase{"printer", printerForm, 12, 34, 20, 1, 'S', 0, 1},
        FieldCase{"general", generalForm, 0, 12, 0, 9, 'a', 0, 0},
        FieldCase{"general", generalForm, 1, 66, 0, 2, 'N', 1, 60},
        FieldCase{"general", generalForm, 2, 32, 1, 3, 'N', -12, 12},
        FieldCase{"general", generalForm, 3, 72, 1, 1, 'B', 'E', 'K'},
        FieldCase{"general", generalForm, 6, 35, 5, 1, 'B', 'E', 'H'},
        FieldCase{"general", generalForm, 7, 70, 6, 1, 'B', 'T', 'L'},
        FieldCase{"general", generalForm, 9, 57, 9, 1, 'B', 'V', 'A'},
        FieldCase{"general", generalForm, 12, 9, 14, 11, 'u', 0, 0},
        FieldCase{"general", generalForm, 14, 18, 16, 2, 's', 0, 2},
        FieldCase{"general", generalForm, 16, 44, 17, 1, 'B', 'E', 'K'},
        FieldCase{"general", generalForm, 17, 53, 19, 2, 'c', 0, 0},
        FieldCase{"general", generalForm, 18, 70, 20, 1, 'B', 'N', 'G'},
        FieldCase{"general", generalForm, 19, 34, 21, 1, 'S', 0, 1},
        FieldCase{"cw", cwOptionsForm, 0, 17, 0, 11, 'w', 0, 0},
        FieldCase{"cw", cwOptionsForm, 3, 34, 4, 3, 'N', 5, 495},
        FieldCase{"cw", cwOptionsForm, 4, 57, 5, 3, 'N', 5, 495},
        FieldCase{"cw", cwOptionsForm, 7, 35, 8, 3, 'N', 1, 100},
        FieldCase{"cw", cwOptionsForm, 8, 6, 10, 31, 's', 0, 31},
        FieldCase{"cw", cwOptionsForm, 9, 46, 10, 31, 's', 0, 31},
        FieldCase{"cw", cwOptionsForm, 14, 6, 13, 31, 's', 0, 31},
        FieldCase{"cw", cwOptionsForm, 21, 46, 16, 31, 's', 0, 31},
        FieldCase{"cw", cwOptionsForm, 22, 8, 20, 1, 'B', 'E', 'K'},
        FieldCase{"cw", cwOptionsForm, 23, 24, 20, 1, 'B', 'E', 'K'},
        FieldCase{"cw", cwOptionsForm, 24, 40, 20, 1, 'B', 'E', 'K'},
        FieldCase{"cw", cwOptionsForm, 25, 33, 21, 1, 'S', 0, 1},
        FieldCase{"cw", cwOptionsForm, 28, 51, 21, 1, 'S', 0, 1},
        FieldCase{"cw", cwOptionsForm, 29, 19, 22, 1, 'N', 1, 2},
        FieldCase{"cw", cwOptionsForm, 30, 31, 22, 5, 'N', 300, 19200},
        FieldCase{"keys", keyCommandsForm, 0, 36, 1, 1, 'B', 'E', 'K'},
        FieldCase{"keys", keyCommandsForm, 3, 41, 10, 1, 'B', 'E', 'K'},
        FieldCase{"keys", keyCommandsForm, 4, 43, 15, 1, 'B', 'E', 'K'},
        FieldCase{"ohc", ohcOptionsForm, 0, 23, 1, 11, 'u', 0, 0},
        FieldCase{"ohc", ohcOptionsForm, 2, 53, 4, 1, 'B', 'E', 'K'},
        FieldCase{"ohc", ohcOptionsForm, 5, 74, 8, 1, 'B', 'E', 'K'}),
    [](const ::testing::TestParamInfo<FieldCase>& info) {
        // A form appears many times in the table, so the field index is added to keep the test
        // names unique.
        return std::string(info.param.form) + "_" + std::to_string(info.param.index);
    });

struct CountCase {
    FormFunction open;
    int count;
    const char* title;
};

TEST_F(SettingsForms, EachFormDeclaresItsFieldsUnderItsTitle) {
    const CountCase cases[] = {
        {printerForm, 13, "Kirjoitin optiot"},          {generalForm, 20, "Yleiset optiot"},
        {cwOptionsForm, 31, "CW optiot"},                {keyCommandsForm, 5, "Näppäinkomennot"_cp},
        {ohcOptionsForm, 6, "OHC-database optiot"},
    };
    for (const CountCase& c : cases) {
        // Drops the screens of the previous form, so that index 0 below is the first screen of
        // this one.
        dialogProbeScreens().clear();
        queueTestKeys({KEY_ESC});
        c.open();
        EXPECT_EQ(gForm.table.count, c.count) << c.title;
        ASSERT_FALSE(dialogProbeScreens().empty());
        // Searching just the first row makes sure that the text found is the window's title and
        // not a prompt further down.
        EXPECT_NE(dialogProbeScreens()[0].substr(0, SCREEN_COLUMNS).find(c.title), std::string::npos) << c.title;
        EXPECT_EQ(gScreen.windowDepth, 0) << c.title;
    }
}

TEST_F(SettingsForms, TextLinesWithoutFieldsAreShown) {
    queueTestKeys({KEY_ESC});
    cwOptionsForm();
    EXPECT_TRUE(dialogProbeSawText("%O = oma kutsu            %N = annettava numero   %S = annettava sana"));
    EXPECT_TRUE(dialogProbeSawText("%C = vasta-aseman kutsu   +/- = suurenna/pienennä nopeutta"_cp));
    EXPECT_TRUE(dialogProbeSawText("    (COM-portti: 1"));
    EXPECT_TRUE(dialogProbeSawText("nopeus: 9600"));
    // The bracket belongs to the prompt behind the last field. Screen cells lie one to the right
    // and one below window cells, so this is window cell (37, 22).
    EXPECT_EQ(dialogProbeScreens().at(0)[23 * (SCREEN_COLUMNS + 1) + 38], ')');

    dialogProbeScreens().clear();
    queueTestKeys({KEY_ESC});
    keyCommandsForm();
    EXPECT_TRUE(dialogProbeSawText("    (=Insert lähettää \"QSO B4\", jos kyseessä on dupe ja"_cp));
    EXPECT_TRUE(dialogProbeSawText("     suoraan vastaanotettu-kenttään.)"_cp));

    dialogProbeScreens().clear();
    queueTestKeys({KEY_ESC});
    generalOptionsForm();
    EXPECT_TRUE(dialogProbeSawText("Laitetaanko aika lokiin kun kirjoitetaan ensimmäinen merkki vai"_cp));
    EXPECT_TRUE(dialogProbeSawText("  kun QSO hyväksytään ENTERillä? H"_cp));
}

TEST_F(SettingsForms, MarkedLettersOfAPromptGetTheMarkAttribute) {
    selectScheme(1);
    VideoState seen{};
    setKeyReadObserver(nullptr);
    queueTestKeys({KEY_ESC});
    // The observer is a lambda without captures, and a static pointer is something it can reach
    // without one.
    static VideoState* target;
    target = &seen;
    // Copies the video memory at the moment the form asks for a key. After Esc the window is gone,
    // so looking at gVideo then would be too late.
    setKeyReadObserver([] { *target = gVideo; });
    printerOptionsForm();
    // "Toteutetaanko FormFeed [k]oodilla": the k at window column 25, row 8.
    EXPECT_EQ(seen.cells[9][26].ch, 'k');
    // The letter in square brackets in the prompt text gets its own colour and the brackets take
    // no cells, so the next letter follows directly in the normal colour.
    EXPECT_EQ(seen.cells[9][26].attr, colour(60));
    EXPECT_EQ(seen.cells[9][27].ch, 'o');
    EXPECT_EQ(seen.cells[9][27].attr, colour(58));
}

// ---- Esc --------------------------------------------------------------------

struct EscCase {
    const char* form;
    FormFunction open;
    // The Tab after a change matters: it makes the form take the value in, so Esc has something to
    // throw away.
    std::vector<int> keys;  // changes fields and leaves them with Tab
};

class SettingsFormEsc : public SettingsForms, public ::testing::WithParamInterface<EscCase> {};

TEST_P(SettingsFormEsc, EscKeepsEverySettingAndTheFile) {
    const EscCase& c = GetParam();
    // Full copies, compared byte by byte below, so a change in any setting is caught and not just
    // in the fields that were typed into.
    const Settings before = gSettings;
    const UserInfo userBefore = gUserInfo;
    for (int key : c.keys) queueTestKeys({key});
    queueTestKeys({KEY_ESC});
    c.open();
    EXPECT_EQ(std::memcmp(&before, &gSettings, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&userBefore, &gUserInfo, sizeof userBefore), 0);
    EXPECT_FALSE(configWritten());
    // Cancelling must skip the side effects as well as the copying: no output is opened, no
    // database is loaded, and the partial check is not switched on.
    EXPECT_EQ(gCalls.openCwOutput, 0);
    EXPECT_TRUE(gCalls.loadOhcDatabase.empty());
    EXPECT_FALSE(gEditor.autoCheckPartialActive);
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_FALSE(dialogProbeSawError());
}

// The second case for the general form tabs twelve times to the colour scheme, whose acceptance
// has an effect beyond the stored value. It has its own name because test names must differ.
INSTANTIATE_TEST_SUITE_P(
    Forms, SettingsFormEsc,
    ::testing::Values(EscCase{"printer", printerForm, {'e', KEY_TAB, 'e', KEY_TAB, 'e', KEY_TAB}},
                      EscCase{"general", generalForm, {KEY_SPACE, KEY_TAB, '3', '0', KEY_TAB}},
                      EscCase{"general_scheme", generalForm,
                              {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB,
                               KEY_TAB, KEY_TAB, KEY_TAB, KEY_SPACE, KEY_TAB}},
                      EscCase{"cw", cwOptionsForm, {KEY_SPACE, KEY_TAB, '9', KEY_TAB}},
                      EscCase{"keys", keyCommandsForm, {'e', KEY_TAB, 'e', KEY_TAB}},
                      EscCase{"ohc", ohcOptionsForm, {KEY_SPACE, KEY_TAB, 'e', KEY_TAB}}),
    [](const ::testing::TestParamInfo<EscCase>& info) { return std::string(info.param.form); });

// ---- Printer options --------------------------------------------------------

TEST_F(SettingsForms, PrinterFormCopiesBackAndSaves) {
    queueTestKeys({'e'});  // printPointsAndDupes
    // From field 0 six tabs lead to the port, field 6, and two more to the page length, field 8.
    tabs(6);
    queueTestKeys({KEY_SPACE});  // LPT2
    tabs(2);
    // The blanks overwrite the rest of the four-cell field, so no old digits remain behind the 60.
    queueTestText("60  ");  // pageLength
    queueTestKeys({KEY_ENTER});
    // Zero means that the caller need not redraw the screen; this form changes no colours.
    EXPECT_EQ(printerOptionsForm(), 0);
    EXPECT_EQ(gSettings.printPointsAndDupes, 0);
    EXPECT_EQ(gSettings.printerPort, 1);
    EXPECT_EQ(gSettings.pageLength, 60);
    // The bar fields were not touched, so accepting the form must turn their displayed values back
    // into the same stored character.
    EXPECT_EQ(gSettings.printBarChar, 179);
    std::vector<uint8_t> cfg = configBytes();
    ASSERT_EQ(cfg.size(), static_cast<size_t>(CONFIG_FILE_SIZE));
    EXPECT_EQ(cfg[BLOCK2 + 0], 1);   // printerPort
    EXPECT_EQ(cfg[BLOCK2 + 2], 60);  // pageLength
    EXPECT_EQ(cfg[BLOCK2 + 19], 0);  // printPointsAndDupes
}

TEST_F(SettingsForms, PrinterNormalBarClearedStoresABlank) {
    tabs(11);
    // N selects an ordinary character as the bar. Deleting it leaves an empty field, which is
    // stored as a blank so that a column still has a character in it.
    queueTestKeys({'n', KEY_TAB, KEY_DEL, KEY_ENTER});
    printerOptionsForm();
    EXPECT_EQ(gSettings.printBarChar, ' ');
    EXPECT_EQ(configBytes().at(BLOCK2 + 12), ' ');
}

TEST_F(SettingsForms, PrinterGraphicLinesShowTheBarAndStore179) {
    gSettings.printBarChar = 179;
    tabs(12);
    // The typed '!' has no effect, because the line style is still G and that decides what is
    // stored: 179, the vertical line of code page 437.
    queueTestKeys({'!', KEY_ENTER});
    printerOptionsForm();
    // Field 11 at window (62, 19), field 12 at (34, 20): screen cells +1.
    const std::string& first = dialogProbeScreens().at(0);
    EXPECT_EQ(first[20 * (SCREEN_COLUMNS + 1) + 63], 'G');
    EXPECT_EQ(first[21 * (SCREEN_COLUMNS + 1) + 35], '|');
    EXPECT_EQ(gSettings.printBarChar, 179);
}

TEST_F(SettingsForms, PrinterNormalBarIsTheStoredCharacter) {
    // Any stored character other than 179 opens the form with N and that character, the reverse of
    // the graphic case.
    gSettings.printBarChar = '!';
    tabs(11);
    queueTestKeys({KEY_TAB, ':', KEY_ENTER});
    printerOptionsForm();
    const std::string& first = dialogProbeScreens().at(0);
    EXPECT_EQ(first[20 * (SCREEN_COLUMNS + 1) + 63], 'N');
    EXPECT_EQ(first[21 * (SCREEN_COLUMNS + 1) + 35], '!');
    EXPECT_EQ(gSettings.printBarChar, ':');
}

struct LimitCase {
    const char* form;
    FormFunction open;
    // Equals the index of the field in its form.
    int tabsToField;
    // Padded with blanks to the field's width where needed, so that no old digits are left to
    // change the number.
    const char* bad;
    const char* message;
    const char* good;
    // Points at the setting to check, so one test body covers all the forms.
    int16_t Settings::*field;
    int expected;
};

class SettingsFormLimits : public SettingsForms, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SettingsFormLimits, OutOfRangeIsRefusedAndTheFieldStaysOpen) {
    const LimitCase& c = GetParam();
    tabs(c.tabsToField);
    queueTestText(c.bad);
    // The first Enter is refused, the second closes the error box. No Tab follows, so the good
    // value reaches the right place only if the cursor stayed in the refused field.
    queueTestKeys({KEY_ENTER, KEY_ENTER /* error box */});
    queueTestText(c.good);
    queueTestKeys({KEY_ENTER});
    c.open();
    EXPECT_TRUE(dialogProbeSawError(c.message)) << c.message;
    EXPECT_EQ(gSettings.*c.field, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SettingsFormLimits,
    ::testing::Values(
        LimitCase{"pageLength", printerForm, 8, "0   ", "Sallitut luvut tähän kohtaan 1-9999!"_cp, "66  ",
                  &Settings::pageLength, 66},
        LimitCase{"gmtOffset", generalForm, 2, "13 ", "Sallitut luvut tähän kohtaan -12-12!"_cp, "-5 ",
                  &Settings::gmtOffsetHours, -5},
        LimitCase{"autoSaveInterval", generalForm, 1, "61", "Sallitut luvut tähän kohtaan 1-60!"_cp, "15",
                  &Settings::autoSaveInterval, 15},
        LimitCase{"cwSpeed", cwOptionsForm, 3, "4  ", "Sallitut luvut tähän kohtaan 5-495!"_cp, "200",
                  &Settings::cwSpeed, 200},
        LimitCase{"baud", cwOptionsForm, 30, "200  ", "Sallitut luvut tähän kohtaan 300-19200!"_cp, "19200",
                  &Settings::cwSerialBaud, 19200},
        LimitCase{"yesNo", keyCommandsForm, 2, "x", "Tähän voit vastata vain E tai K!"_cp, "e",
                  &Settings::plusSendsMessage, 0}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.form); });

// ---- General options --------------------------------------------------------

TEST_F(SettingsForms, ChangingTheColourSchemeSelectsItAndAsksForARedraw) {
    // The expected result of one step of Space is 1, which holds only when the form starts from
    // scheme 0.
    ASSERT_EQ(gSettings.colourScheme, 0);
    selectScheme(0);
    tabs(12);
    queueTestKeys({KEY_SPACE, KEY_ENTER});
    // One asks the caller to redraw, since what is already on the screen still has the old
    // colours.
    EXPECT_EQ(generalOptionsForm(), 1);
    EXPECT_EQ(gSettings.colourScheme, 1);
    // Compares the active colours themselves, because storing the number alone would not change
    // what is drawn.
    EXPECT_EQ(std::memcmp(gScreen.active.slot, BUILTIN_SCHEMES[1].slot, COLOUR_SLOTS), 0);
    EXPECT_EQ(configBytes().at(BLOCK2 + 56), 1);
}

TEST_F(SettingsForms, AcceptingWithTheSameSchemeAsksForNoRedraw) {
    selectScheme(0);
    queueTestKeys({KEY_ENTER});
    EXPECT_EQ(generalOptionsForm(), 0);
    EXPECT_EQ(std::memcmp(gScreen.active.slot, BUILTIN_SCHEMES[0].slot, COLOUR_SLOTS), 0);
    // The file is written although nothing was changed: accepting saves, whatever the values.
    EXPECT_TRUE(configWritten());
}

TEST_F(SettingsForms, AutoCheckPartialAlwaysSwitchesItOn) {
    struct {
        char letter;
        bool active;
    } cases[] = {{'a', true}, {'v', false}};
    for (auto c : cases) {
        // Clears the flag that the first case set. The setting itself carries over, so the second
        // case really turns it from 1 to 0.
        resetEditor();
        tabs(9);
        queueTestKeys({c.letter, KEY_ENTER});
        generalOptionsForm();
        EXPECT_EQ(gSettings.autoCheckPartialAlways, c.active ? 1 : 0) << c.letter;
        EXPECT_EQ(gEditor.autoCheckPartialActive, c.active) << c.letter;
    }
}

TEST_F(SettingsForms, GeneralFormFileBar) {
    struct {
        std::vector<int> keys;
        uint8_t fileBarChar;
    } cases[] = {
        {{'n', KEY_TAB, KEY_DEL}, ' '},  // an empty character cannot stand in a line
        {{'n', KEY_TAB, '+'}, '+'},
        {{'g', KEY_TAB, '+'}, 179},
    };
    for (const auto& c : cases) {
        // Field 18 chooses between an ordinary and a graphic line, and field 19 holds the
        // character. In the last case the '+' is ignored because G is selected.
        tabs(18);
        for (int key : c.keys) queueTestKeys({key});
        queueTestKeys({KEY_ENTER});
        generalOptionsForm();
        EXPECT_EQ(gSettings.fileBarChar, c.fileBarChar);
        EXPECT_EQ(configBytes().at(BLOCK2 + 23), c.fileBarChar);
        EXPECT_EQ(gSettings.printBarChar, 179);  // the printer's own bar is left alone
    }
}

TEST_F(SettingsForms, GeneralFormTwoLetterFieldsAndPrefix) {
    tabs(6);
    queueTestKeys({'e', KEY_TAB, 'l'});  // time at the first character; list at once
    // The list field is number 7, and seven more tabs reach the default prefix, field 14.
    tabs(7);
    queueTestText("oi");  // defaultPrefix upper-cased
    queueTestKeys({KEY_TAB, KEY_TAB, 'e', KEY_TAB, KEY_SPACE, KEY_ENTER});  // beeps off, AC
    generalOptionsForm();
    // The first of a field's two letters is stored as 0 and the second as 1: E gives 0 here and L
    // gives 1 for the list.
    EXPECT_EQ(gSettings.timeStampOnEnter, 0);
    EXPECT_EQ(gSettings.loadShowsList, 1);
    EXPECT_STREQ(gSettings.defaultPrefix, "OI");
    EXPECT_EQ(gSettings.beeps, 0);
    EXPECT_EQ(gSettings.newFileEntryMode, 1);
}

// ---- CW options -------------------------------------------------------------

TEST_F(SettingsForms, ChangingTheCwOutputReopensIt) {
    gCalls.deviceAfterOpen = 1;
    queueTestKeys({KEY_SPACE, KEY_ENTER});  // Kaiutin -> COM1
    cwOptionsForm();
    EXPECT_EQ(gSettings.cwOutput, 1);
    EXPECT_EQ(gCalls.openCwOutput, 1);
    // One call with 0 means that the speed was set once, after the open, and without keeping the
    // queue.
    EXPECT_EQ(gCalls.setCwSpeed, std::vector<int>{0});
    EXPECT_EQ(configBytes().at(BLOCK3 + 14), 1);
}

TEST_F(SettingsForms, ACwOutputThatDoesNotOpenGetsNoSpeed) {
    gCalls.deviceAfterOpen = 0;
    // Stepping left from the first choice wraps to the end of the list. The last entry reached is
    // stored as 10.
    queueTestKeys({KEY_LEFT, KEY_LEFT, KEY_ENTER});  // Kaiutin -> cwdaemon -> Ei käytössä
    cwOptionsForm();
    EXPECT_EQ(gSettings.cwOutput, 10);
    EXPECT_EQ(gCalls.openCwOutput, 1);
    // The fake open left no active device, so there is nothing to set a speed on.
    EXPECT_TRUE(gCalls.setCwSpeed.empty());
}

TEST_F(SettingsForms, ChangingOnlyASpeedDoesNotReopenTheOutput) {
    tabs(3);
    queueTestText("250");
    queueTestKeys({KEY_ENTER});
    cwOptionsForm();
    EXPECT_EQ(gSettings.cwSpeed, 250);
    EXPECT_EQ(gCalls.openCwOutput, 0);
    EXPECT_TRUE(gCalls.setCwSpeed.empty());
    std::vector<uint8_t> cfg = configBytes();
    // The speed takes two bytes with the low one first. 250 fits in the first byte, so the second
    // must be 0.
    EXPECT_EQ(cfg.at(BLOCK3 + 6), 250);
    EXPECT_EQ(cfg.at(BLOCK3 + 7), 0);
}

TEST_F(SettingsForms, CwMessagesAndNationalCharacters) {
    // Nine tabs reach F2, field 9, twelve more PLUS, field 21, and three more field 24. The next
    // Tab leads to the first national character, field 25.
    tabs(9);
    queueTestText("cq");  // F2 "TU 5NN %N %S", typed over and upper-cased
    tabs(12);
    queueTestText("#");  // PLUS
    tabs(3);
    queueTestKeys({'e'});  // 1=A stays off; 0=T and 9=N are skipped
    queueTestKeys({KEY_TAB, KEY_DEL});  // Ä emptied
    queueTestKeys({KEY_ENTER});
    cwOptionsForm();
    // Typing replaces just the first two characters; the rest of the message stays, as it does
    // after "#" below.
    EXPECT_STREQ(gSettings.cwMessages[CW_MSG_F2], "CQ 5NN %N %S");
    EXPECT_STREQ(gSettings.cwMessages[CW_MSG_PLUS], "#U %O TEST");
    EXPECT_STREQ(gSettings.cwMessages[CW_MSG_F1], "TEST %O %O TEST");
    EXPECT_STREQ(gSettings.nationalCharAe, "");
    EXPECT_STREQ(gSettings.nationalCharOe, "\\");
    std::vector<uint8_t> cfg = configBytes();
    // Messages lie 32 bytes apart, 31 characters and the closing zero, so the message number times
    // 32 gives the start.
    EXPECT_EQ(cfg.at(BLOCK3 + 34 + 32 * CW_MSG_F2), 'C');
    EXPECT_EQ(cfg.at(BLOCK3 + 26), 0);
}

// ---- Key commands and OHC database ------------------------------------------

TEST_F(SettingsForms, KeyCommandsCopyBackBlockFour) {
    tabs(3);
    // K is stored as 1 and E as 0. The first three fields are passed over and must keep their
    // values, which insertSendsMessage stands for below.
    queueTestKeys({'k', KEY_TAB, 'e', KEY_ENTER});
    keyCommandsForm();
    EXPECT_EQ(gSettings.insertMovesToReceived, 1);
    EXPECT_EQ(gSettings.insertPlusAdvanced, 0);
    EXPECT_EQ(gSettings.insertSendsMessage, 1);
    std::vector<uint8_t> cfg = configBytes();
    EXPECT_EQ(cfg.at(BLOCK4 + 6), 1);
    EXPECT_EQ(cfg.at(BLOCK4 + 8), 0);
}

TEST_F(SettingsForms, SwitchingTheDatabaseOnLoadsItBeforeTheCopyBack) {
    queueTestKeys({KEY_SPACE, KEY_TAB, 'e', KEY_ENTER});
    ohcOptionsForm();
    EXPECT_EQ(gCalls.loadOhcDatabase, std::vector<int>{1});
    // During the load the setting still has its old value 0 while the argument is already 1. A
    // loader must therefore go by its argument and not by gSettings.ohcEnabled.
    EXPECT_EQ(gCalls.ohcEnabledWhenLoaded, 0);
    EXPECT_EQ(gSettings.ohcEnabled, 1);
    EXPECT_EQ(gSettings.ohcRememberNumbers, 0);
    std::vector<uint8_t> cfg = configBytes();
    EXPECT_EQ(cfg.at(BLOCK5 + 0), 1);
    EXPECT_EQ(cfg.at(BLOCK5 + 2), 0);
}

TEST_F(SettingsForms, AcceptingTheDatabaseFormUnchangedDoesNotReload) {
    queueTestKeys({KEY_TAB, KEY_TAB, 'k', KEY_ENTER});
    ohcOptionsForm();
    // A field other than the on/off switch was changed, so the values are saved but the database
    // is left as it is.
    EXPECT_TRUE(gCalls.loadOhcDatabase.empty());
    EXPECT_EQ(gSettings.ohcInCheckPartial, 1);
    EXPECT_EQ(configBytes().at(BLOCK5 + 4), 1);
}

// Stands outside the fixture, whose SetUp would put the recorders in, and resets the hooks itself
// so that it does not depend on earlier tests.
TEST(SettingsFormHooksDefaults, TheCwOutputAndTheDatabaseAreConnected) {
    resetSettingsFormHooks();
    EXPECT_EQ(gSettingsFormHooks.openCwOutput, &openCwOutput);
    EXPECT_NE(gSettingsFormHooks.setCwSpeed, nullptr);
    EXPECT_EQ(gSettingsFormHooks.loadOhcDatabase, &loadOhcDatabase);
}

TEST_F(SettingsForms, FormsWithoutHooksStillSave) {
    // All the hooks are empty here. Both forms change a value that would normally call one, so
    // they have to test a hook before calling it and still go on to save.
    gSettingsFormHooks = SettingsFormHooks{};
    queueTestKeys({KEY_SPACE, KEY_ENTER});
    cwOptionsForm();
    queueTestKeys({KEY_SPACE, KEY_ENTER});
    ohcOptionsForm();
    EXPECT_EQ(gSettings.cwOutput, 1);
    EXPECT_EQ(gSettings.ohcEnabled, 1);
    EXPECT_TRUE(configWritten());
}

}  // namespace
