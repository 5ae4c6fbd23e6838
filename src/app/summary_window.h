// SPDX-License-Identifier: GPL-3.0-or-later
// The summary box numbers ("Yhteenveto", frame at column 56, row 14) and the
// district map ("Piirikartta", the side window at column 0, row 0, 52 x 8
// inside). Absolute screen columns and rows, 0-based.
#pragma once
#include <cstdint>

inline constexpr int SUMMARY_BOX_X = 56;
inline constexpr int SUMMARY_BOX_Y = 14;
inline constexpr int DISTRICT_MAP_X = 0;
inline constexpr int DISTRICT_MAP_Y = 0;

inline constexpr int SIDE_WINDOW_DISTRICT_MAP = 0;
inline constexpr int SIDE_WINDOW_CHECK_PARTIAL = 1;
inline constexpr int SIDE_WINDOW_CHECK_CALL = 2;

// What the side window shows: 0 the district map, 1 Check Partial, 2 Check
// Call. The side window's owner switches it; map output happens only in 0.
struct SideWindowState {
    int16_t mode;
};

extern SideWindowState gSideWindow;

// Counts per band and period, totals and the score, into the summary box.
void showSummaryNumbers();
// Draws (draw 1) or blanks (draw 0) one map label: index 0..9 a district,
// 10..19 the number 980 + index.
void markDistrictLabel(int index, int band, int period, int draw);
// The whole map (or its notice), then rebuildMultipliers, which blanks the
// labels of the multipliers already worked.
void refreshDistrictMap();
// The labels the scoring changed since the last call, drawn in order while
// the map is shown; the list is emptied either way.
void showMapLabelChanges();

// The scoring with its display: scoreQso, then the changed map labels, the
// summary numbers and (unless removing) the rate chart.
void scoreAndShow(int mode);
// recountLog with its display: the map area cleared in a contest of district
// multipliers, then the whole map, the summary numbers and the rate chart as
// far as the recount got.
void recountAndShow();
// Fills the inside of the map window with character 0 on colour 1.
void clearDistrictMapArea();
