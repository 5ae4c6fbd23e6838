// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 text as plain printable ASCII, for the files other programs
// read (Cabrillo, ADIF), and to compare a text with its copy that went
// through such a file: a letter with a mark becomes its base letter (ä -> a,
// Ö -> O, æ -> ae), other characters above 127 become '?', and control
// characters become blanks, so no text can break a line or a field.
#pragma once
#include <string>

std::string asciiText(const char* cp437);
