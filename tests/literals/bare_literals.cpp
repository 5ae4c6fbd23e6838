// SPDX-License-Identifier: GPL-3.0-or-later
// Each literal below is a slip the check must name by line.
#include "platform/cp437.h"

const char* title = "OHC-databasen autom. päivitys";
const char* joined = "first piece, "
                     "second piece: ö";
const char* raw = R"(raw ä)";
const char* wide = u8"vähän";
char letter = 'ä';
const char* fine = "Käyttö"_cp;  // accepted
const char* afterComment = /* 'x' "y" */ "å";
