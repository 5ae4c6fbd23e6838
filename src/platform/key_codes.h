// SPDX-License-Identifier: GPL-3.0-or-later
// The program's key codes: an ordinary key is its code page 437 character
// (1-255), an extended key 256 + its DOS scan code, 512 the radio event.
#pragma once

inline constexpr int KEY_NONE = -1;  // no key arrived in time
inline constexpr int KEY_BACKSPACE = 8;
inline constexpr int KEY_TAB = 9;
inline constexpr int KEY_ENTER = 13;
inline constexpr int KEY_ESC = 27;
inline constexpr int KEY_SPACE = 32;
inline constexpr int KEY_CTRL_C = 3;
inline constexpr int KEY_CTRL_F = 6;
inline constexpr int KEY_CTRL_N = 14;
inline constexpr int KEY_CTRL_R = 18;
inline constexpr int KEY_CTRL_Y = 25;
inline constexpr int EXTENDED = 256;
inline constexpr int KEY_SHIFT_TAB = 271;
inline constexpr int KEY_F1 = 315;  // F1..F10 = 315..324
inline constexpr int KEY_F10 = 324;
inline constexpr int KEY_F11 = 389;
inline constexpr int KEY_F12 = 390;
inline constexpr int KEY_ALT_F1 = 360;  // Alt-F1..Alt-F10 = 360..369
inline constexpr int KEY_ALT_F10 = 369;
inline constexpr int KEY_HOME = 327;
inline constexpr int KEY_UP = 328;
inline constexpr int KEY_PGUP = 329;
inline constexpr int KEY_LEFT = 331;
inline constexpr int KEY_RIGHT = 333;
inline constexpr int KEY_END = 335;
inline constexpr int KEY_DOWN = 336;
inline constexpr int KEY_PGDN = 337;
inline constexpr int KEY_INS = 338;
inline constexpr int KEY_DEL = 339;
inline constexpr int KEY_CTRL_PGDN = 374;
inline constexpr int KEY_CTRL_PGUP = 388;
inline constexpr int KEY_RADIO_EVENT = 512;

// Further DOS extended keys that terminals can send. The program acts on few
// of them; they are decoded to their DOS codes so that none of them arrives
// as a different key.
inline constexpr int KEY_SHIFT_F1 = 340;  // Shift-F1..Shift-F10 = 340..349
inline constexpr int KEY_CTRL_F1 = 350;   // Ctrl-F1..Ctrl-F10 = 350..359
inline constexpr int KEY_SHIFT_F11 = 391, KEY_SHIFT_F12 = 392;
inline constexpr int KEY_CTRL_F11 = 393, KEY_CTRL_F12 = 394;
inline constexpr int KEY_ALT_F11 = 395, KEY_ALT_F12 = 396;
inline constexpr int KEY_CTRL_LEFT = 371, KEY_CTRL_RIGHT = 372, KEY_CTRL_END = 373,
                     KEY_CTRL_HOME = 375, KEY_CTRL_UP = 397, KEY_CTRL_DOWN = 401,
                     KEY_CTRL_INS = 402, KEY_CTRL_DEL = 403;
inline constexpr int KEY_ALT_HOME = 407, KEY_ALT_UP = 408, KEY_ALT_PGUP = 409,
                     KEY_ALT_LEFT = 411, KEY_ALT_RIGHT = 413, KEY_ALT_END = 415,
                     KEY_ALT_DOWN = 416, KEY_ALT_PGDN = 417, KEY_ALT_INS = 418,
                     KEY_ALT_DEL = 419;

// Alt-letters by the DOS scan codes of the letter keys.
inline constexpr int KEY_ALT_Q = 272, KEY_ALT_W = 273, KEY_ALT_E = 274, KEY_ALT_R = 275,
                     KEY_ALT_T = 276, KEY_ALT_Y = 277, KEY_ALT_U = 278, KEY_ALT_I = 279,
                     KEY_ALT_O = 280, KEY_ALT_P = 281, KEY_ALT_A = 286, KEY_ALT_S = 287,
                     KEY_ALT_D = 288, KEY_ALT_F = 289, KEY_ALT_G = 290, KEY_ALT_H = 291,
                     KEY_ALT_J = 292, KEY_ALT_K = 293, KEY_ALT_L = 294, KEY_ALT_Z = 300,
                     KEY_ALT_X = 301, KEY_ALT_C = 302, KEY_ALT_V = 303, KEY_ALT_B = 304,
                     KEY_ALT_N = 305, KEY_ALT_M = 306;
