// SPDX-License-Identifier: GPL-3.0-or-later
// Literals the check must accept: every non-ASCII text is marked, and
// nothing in comments, character literals or numbers may be taken for the
// start or end of a string. Comments may say anything: "Tämä ei ole teksti
/* nor this: 'ä' "Päivitys" */
#include "platform/cp437.h"

const char* a = "Käyttö"_cp;
const char* b = "×"_utf8;
const char* c = "Sääntö (%s) \"%s\";\n"
                "käytetään oletusarvoa.\n"_cp;  // the suffix of one piece marks the joined literal
const char* d = "plain " /* "ä" in a comment between pieces */ "ääkköset"_cp;
char quote = '"';
char apostrophe = '\'';
char backslash = '\\';
int thousands = 1'000'000;  // digit separators are not character literals
double tiny = 1e-5;
const char* slashes = "// not a comment: ä"_cp;
const char* stars = "/* nor this: ö"_cp;
const char* raw = R"x(a "quoted" ä )" still inside)x"_cp;
const char* escaped = "\x84 is a-umlaut in code page 437, written as a byte";
int last = 'a';
