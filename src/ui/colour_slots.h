// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the colour-scheme slots that the screen layer and the dialogs draw
// with (the table itself, with every slot's role, is colour_schemes.cpp).
#pragma once

namespace slot {
inline constexpr int WINDOW_BACK = 33;  // bare colour, shifted into the background
inline constexpr int WINDOW_FRAME = 34;
inline constexpr int WINDOW_TITLE = 35;
inline constexpr int WIDE_PICKER_FRAME = 37;
inline constexpr int WIDE_PICKER_TITLE = 38;
inline constexpr int WIDE_PICKER_ITEMS = 39;
inline constexpr int WIDE_PICKER_BAR = 40;
inline constexpr int NARROW_PICKER_FRAME = 42;
inline constexpr int NARROW_PICKER_TITLE = 43;
inline constexpr int NARROW_PICKER_ITEMS = 44;
inline constexpr int NARROW_PICKER_BAR = 45;
inline constexpr int QUESTION_FRAME = 51;
inline constexpr int QUESTION_TITLE = 52;
inline constexpr int QUESTION_TEXT = 53;
inline constexpr int QUESTION_MARK = 54;
inline constexpr int FORM_FRAME = 56;
inline constexpr int FORM_TITLE = 57;
inline constexpr int FORM_PROMPT = 58;
inline constexpr int FORM_FIELD = 59;
inline constexpr int FORM_EDITED = 60;
inline constexpr int ERROR_FRAME = 73;
inline constexpr int ERROR_TITLE = 74;
inline constexpr int ERROR_TEXT = 75;
inline constexpr int GROUPS_FRAME = 82;
inline constexpr int GROUPS_TITLE = 83;
inline constexpr int GROUPS_TEXT = 84;
}  // namespace slot
