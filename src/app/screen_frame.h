// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed parts of the main screen: the log header, the three boxes on the
// right, the side window's frame, the key hints and the summary and rate
// labels. Everything that does not depend on the log's contents.
#pragma once

// The three header lines above the log window (rows 12-14).
void drawLogHeader();
// Clears the screen and draws the whole frame; the main loop's full redraw.
void drawScreenFrame();
// The side window's frame and title for a mode (0 district map, 1 Check
// Partial, 2 Check Call); its inside is cleared.
void drawSideWindowFrame(int mode);
