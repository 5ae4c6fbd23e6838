// SPDX-License-Identifier: GPL-3.0-or-later
// The two built-in colour schemes, back to back: scheme 0 for a monochrome
// screen, scheme 1 for colour. Each slot is a whole attribute (foreground in
// the low nibble, background in the high one) unless marked "(colour)": those
// hold a bare colour number that the drawing code shifts into the background.
// Spare slots are read nowhere; they keep their values so schemes stay whole.
#include "ui/screen.h"

namespace {

struct SlotRow {
    uint8_t mono, colour;
};

// One row per slot, in slot order: scheme 0, scheme 1.
constexpr SlotRow SLOT_TABLE[COLOUR_SLOTS] = {
    {0x00, 0x00},  //  0 whole-screen background (colour)
    {0x00, 0x00},  //  1 summary window background (colour)
    {0x07, 0x07},  //  2 spare
    {0x07, 0x09},  //  3 district-map panel text and marks
    {0x0f, 0x04},  //  4 spare
    {0x70, 0x74},  //  5 spare
    {0x00, 0x00},  //  6 spare
    {0x07, 0x09},  //  7 Check Partial panel text
    {0x70, 0x71},  //  8 Check Partial matched-letter mark
    {0x0f, 0x20},  //  9 OHC database number mark
    {0x00, 0x00},  // 10 spare
    {0x07, 0x09},  // 11 Check Call panel text
    {0x70, 0x79},  // 12 spare
    {0x00, 0x00},  // 13 spare
    {0x07, 0x0b},  // 14 QSO-rate box background and figures
    {0x07, 0x0f},  // 15 QSO-rate box scale labels
    {0x00, 0x00},  // 16 spare
    {0x07, 0x07},  // 17 status box background and its lines
    {0x0f, 0x8f},  // 18 status line text of keyboard sending
    {0x00, 0x00},  // 19 spare
    {0x07, 0x0f},  // 20 summary box column header
    {0x07, 0x0b},  // 21 summary box background and figures
    {0x07, 0x1b},  // 22 spare
    {0x0f, 0x4b},  // 23 summary box total figures
    {0x07, 0x07},  // 24 status line date
    {0x07, 0x0f},  // 25 clock, and the clock-setting window
    {0x70, 0x7f},  // 26 clock setting: the part being changed
    {0x07, 0x07},  // 27 key hints under the status box
    {0x0f, 0x8c},  // 28 entry-line messages (dupe notice)
    {0x07, 0x0f},  // 29 log column header lines
    {0x07, 0x0f},  // 30 log rows
    {0x70, 0x7f},  // 31 current log row
    {0x07, 0x03},  // 32 bottom lines: file, contest, user
    {0x00, 0x00},  // 33 default window background (colour)
    {0x07, 0x0e},  // 34 default window frame
    {0x07, 0x0e},  // 35 default window title, also panel titles
    {0x00, 0x03},  // 36 spare
    {0x07, 0x3b},  // 37 wide list picker frame
    {0x07, 0x3b},  // 38 wide list picker title
    {0x07, 0x30},  // 39 wide list picker background and items
    {0x70, 0x3f},  // 40 wide list picker selection bar
    {0x00, 0x00},  // 41 spare
    {0x07, 0x0b},  // 42 narrow list picker frame
    {0x07, 0x0b},  // 43 narrow list picker title
    {0x07, 0x03},  // 44 narrow list picker background and items
    {0x70, 0x0b},  // 45 narrow list picker selection bar
    {0x00, 0x02},  // 46 spare
    {0x07, 0x2a},  // 47 menu frame
    {0x07, 0x20},  // 48 menu background and item text
    {0x70, 0x2f},  // 49 menu hot keys and selection bar
    {0x00, 0x00},  // 50 spare
    {0x07, 0x04},  // 51 question box frame
    {0x07, 0x04},  // 52 question box title
    {0x07, 0x0c},  // 53 question box background and text
    {0x70, 0x4c},  // 54 question box marked letters
    {0x00, 0x01},  // 55 spare
    {0x07, 0x1f},  // 56 form and line-input frame
    {0x07, 0x1e},  // 57 form and line-input title
    {0x07, 0x17},  // 58 form prompt text
    {0x07, 0x1c},  // 59 form background and field text
    {0x70, 0x4c},  // 60 field being edited, and marked letters of prompts
    {0x00, 0x00},  // 61 start screen background (colour)
    {0x0f, 0x4b},  // 62 start screen title
    {0x07, 0x03},  // 63 start screen version and author lines
    {0x07, 0x0b},  // 64 start screen highlighted values
    {0x07, 0x07},  // 65 start screen description
    {0x07, 0x0e},  // 66 start screen feedback text
    {0x0f, 0x09},  // 67 start screen memory line
    {0x00, 0x01},  // 68 spare
    {0x07, 0x19},  // 69 copy-down dialog frame
    {0x07, 0x19},  // 70 copy-down dialog title
    {0x07, 0x17},  // 71 copy-down dialog background and text
    {0x07, 0x04},  // 72 spare
    {0x70, 0x4c},  // 73 error box frame
    {0x70, 0x4e},  // 74 error box title
    {0x70, 0x4f},  // 75 error box background and text
    {0x00, 0x01},  // 76 spare
    {0x07, 0x19},  // 77 help and information window frame
    {0x07, 0x1f},  // 78 help window title
    {0x07, 0x17},  // 79 help and information window background and text
    {0x0f, 0x1f},  // 80 help key names, "TNX!" line
    {0x00, 0x01},  // 81 spare
    {0x07, 0x1f},  // 82 own-group dialog frame
    {0x07, 0x1e},  // 83 own-group dialog title
    {0x07, 0x1c},  // 84 own-group dialog background and text
    {0x00, 0x02},  // 85 spare
    {0x07, 0x2a},  // 86 sorted-view window frame
    {0x07, 0x2a},  // 87 sorted-view window title
    {0x07, 0x2f},  // 88 sorted-view window background and text
};

constexpr ColourScheme schemeColumn(bool colourColumn) {
    ColourScheme s{};
    for (int i = 0; i < COLOUR_SLOTS; ++i) s.slot[i] = colourColumn ? SLOT_TABLE[i].colour : SLOT_TABLE[i].mono;
    return s;
}

}  // namespace

const ColourScheme BUILTIN_SCHEMES[2] = {schemeColumn(false), schemeColumn(true)};
