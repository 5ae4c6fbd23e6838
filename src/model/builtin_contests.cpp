// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen contests built into the program, written to a new rule file
// (GENERAL.RUL) when none exists. Names are code page 437 (0x84 = ä).
#include "model/contest_rules.h"

// clang-format off
const ContestRules BUILTIN_CONTESTS[BUILTIN_CONTEST_COUNT] = {
    // name                              odd min cnt gTy nTy gLen nPt sPt msg same xtra mKnd own spD frm mBnd mPer unc ppm band1 band2
    {"Kuntakilpailu",                      0, 60, 1,  0,  0,  5,  2,  0,  1,  1,  3,  2,  1,  0,  0,  1,  1,  1,  5, 80,  0},
    {"Vekkaron Muistokilpailu",            1, 60, 2,  0,  0,  5,  5,  0,  3,  1,  0,  1,  1,  0,  0,  1,  0,  1, 50, 80, 40},
    {"Viitosten Syysottelu",               0, 60, 2,  0,  1,  5,  5,  0,  3,  1,  0,  1,  0,  0,  0,  1,  1,  1, 50, 80, 40},
    {"Kuutosten Kuudennen P\x84iv\x84n CUP", 0, 60, 2, 0, 2,  2,  2,  4,  3,  1,  0,  4,  0,  6,  1,  1,  1,  1,  1, 80,  0},
    {"Kakkosten Joulukilpailu",            0, 60, 2,  0,  1,  5, 10,  0,  3,  1,  0,  1,  1,  0,  0,  1,  0,  1, 50, 80, 40},
    {"Kalakukkokilpailu",                  1, 60, 2,  0,  1,  5,  5,  0,  3,  1,  0,  1,  0,  0,  0,  1,  1,  1, 25, 80, 40},
    {"OH-Kev\x84tkilpailu",                1, 60, 2,  0,  0,  5,  5,  0,  1,  1,  0,  2,  1,  0,  1,  1,  0,  1,  1, 15, 10},
    {"Nelosten Kes\x84rys\x84ys",          1, 30, 2,  0,  0,  2,  5,  5,  3,  1,  0,  4,  1,  4,  0,  0,  1,  1, 20, 80,  0},
    {"Kusoralli",                          0, 20, 6,  2,  1,  3,  0,  0,  3,  1,  4,  0,  0,  0,  0,  0,  0,  0,  0, 80,  0},
    {"Peruskilpailu (yleisl. CW)",         0, 15, 4,  1,  0,  5,  2,  0,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 80,  0},
    {"Peruskilpailu (yleisl. SSB)",        0, 15, 4,  1,  0,  5,  2,  0,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 10,  0},
    {"Peruskilpailu (perusl. CW)",         0, 15, 4,  1,  1,  5,  2,  0,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 80,  0},
    {"Peruskilpailu (perusl. SSB)",        0, 15, 4,  1,  1,  5,  2,  0,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 10,  0},
    {"International (sarjanumero)",        0, 60, 1,  2,  1,  5,  1,  0,  1,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0},
    {"International (zone)",               0, 60, 1,  2,  0,  2,  1,  0,  2,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0},
    {"WPA-kilpailu",                       0, 30, 2,  2,  0,  3,  3,  0,  3,  1,  5,  0,  0,  0,  0,  0,  0,  0,  0, 80,  0},
};
// clang-format on
