// SPDX-License-Identifier: GPL-3.0-or-later
// The clock-setting window: an 8 x 1 window laid exactly over the clock cells
// of the clock row, hours, minutes and seconds stepped with the arrow keys.
#include "app/set_clock.h"

#include "model/log_clock.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/program_clock.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "ui/screen_layout.h"

namespace {

inline constexpr int SLOT_CLOCK = 25;
inline constexpr int SLOT_SELECTED = 26;
enum ClockPart { PART_HOURS = 0, PART_MINUTES = 1, PART_SECONDS = 2 };

// Draws the three two-digit parts with colons between them and leaves the cursor on the selected
// one. In the format, each ~%c passes a colour for the cells after it, so the plain colour returns
// before every colon.
void showClockParts(const int value[3], int selected) {
    uint8_t plain = colour(SLOT_CLOCK);
    uint8_t attr[3];
    for (int i = 0; i < 3; ++i) attr[i] = i == selected ? colour(SLOT_SELECTED) : plain;
    printIn(0, 0, "~%c%02d~%c:~%c%02d~%c:~%c%02d~%c", attr[0], value[0], plain, attr[1], value[1], plain,
            attr[2], value[2], plain);
    // A part takes two digits and a colon, so the parts start at columns 0, 3 and 6; seconds (2)
    // gives 2 * 3 = 6.
    gotoXY(selected * 3, 0);
}

}  // namespace

void setClock() {
    if (gSettings.clockFromRtc) {
        errorBox("%s", "Ajan asetus ei mahdollista jos \"Aika\nreal-time clockista\"-asetus on päällä!"_cp);
        return;
    }
    pushAttrs();
    uint8_t attr = colour(SLOT_CLOCK);
    // One colour for all three window parts makes the window blend into the clock cells it covers.
    setWindowColours(attr, attr, attr);
    setTextAttr(attr);
    openWindow(CLOCK_COLUMN - 1, CLOCK_ROW - 1, CLOCK_CELLS, 1, nullptr, WINDOW_STYLE_NEW);

    LogTime time;
    // The time is read once, so the figures stand still while the operator edits them.
    getTime(time);
    int value[3] = {time.hours, time.minutes, time.seconds};
    static const int LIMIT[3] = {24, 60, 60};
    int selected = PART_MINUTES;
    bool done = false;
    while (!done) {
        showClockParts(value, selected);
        switch (readKey()) {
            // Each part wraps within its own limit and never carries into its neighbour: minutes
            // go from 59 to 0 and the hours stay.
            case KEY_UP: value[selected] = (value[selected] + 1) % LIMIT[selected]; break;
            // Adding the limit less one steps down without a negative remainder: hours 0 gives (0
            // + 23) % 24 = 23.
            case KEY_DOWN: value[selected] = (value[selected] + LIMIT[selected] - 1) % LIMIT[selected]; break;
            case KEY_LEFT: if (selected > PART_HOURS) --selected; break;
            case KEY_RIGHT: if (selected < PART_SECONDS) ++selected; break;
            case KEY_ENTER: {
                int offset = gSettings.gmtOffsetHours % 24;
                // Takes the offset back out of the hours shown. A remainder can be negative in
                // C++, hence the added 24: 1 shown with offset 2 gives -1, then 23.
                int hours = ((value[PART_HOURS] - offset) % 24 + 24) % 24;
                setProgramTimeOfDay(hours, value[PART_MINUTES], value[PART_SECONDS], time.hundredths);
                done = true;
                break;
            }
            // Leaves without touching the program clock.
            case KEY_ESC: done = true; break;
            default: break;
        }
    }
    closeWindow();
    popAttrs();
}
