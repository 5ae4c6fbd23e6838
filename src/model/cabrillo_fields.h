// SPDX-License-Identifier: GPL-3.0-or-later
// The conventions of a Cabrillo QSO line as KARVELO writes them and as the
// log checker reads them back, from KARVELO and from other loggers:
//
//   QSO: freq mo date time own-call [sent fields] call [received fields]
//
// - freq is the band's lower edge in kHz below 30 MHz, the band designator
//   from 50 MHz up ("50", "144", "432", "1.2G"); a reader also takes any
//   frequency in kHz within a band ("3512", "50150", "144300").
// - Each side has the same fields in the same order: the report when the
//   log has one (KARVELO always writes it), then the number when the
//   contest's message holds one, then the group when it holds one.
// - A field is never left out: an empty report, number or group is written
//   "-" (CABRILLO_EMPTY_FIELD), so every QSO line of a log has the same
//   number of fields. A blank inside a value (an incomplete group) is written
//   '_', which means the same in a group.
// - Numbers are three digits ("007"), or "WDT" / "TRA" in the contests whose
//   extraOption is 1 or 2.
#pragma once
#include <string>
#include <vector>

#include "model/contest_rules.h"

inline constexpr const char CABRILLO_EMPTY_FIELD[] = "-";

// The message parts of a messageContent; a damaged value counts as the
// number alone.
int messageParts(int messageContent);

// The frequency field of a band (metres, 70 = 70 cm, 23 = 23 cm); null for a
// band Cabrillo has no name for here.
const char* cabrilloFrequencyOfBand(int band);
// The band (metres) of a frequency field: a designator or kHz. 0 when it is
// none of the bands KARVELO knows.
int bandOfCabrilloFrequency(const std::string& field);
// The band as a Cabrillo line reads back: 75 is 80, 18 is 17, 13 is 12 (the
// same bands under the names old logs use); a band Cabrillo cannot name is 0.
int cabrilloBandOf(int band);

// Where each part of one side stands among that side's fields (from 0), -1
// for a part the side does not have; count is the fields of one side, 0
// when no layout fits.
struct CabrilloSideLayout {
    int count;
    int report, number, group;
};
// The side as KARVELO writes it: report, then the parts of the message.
CabrilloSideLayout cabrilloWrittenLayout(int messageContent);
// The side of a line whose sides have fieldsPerSide fields: with a report
// when there is one more than the message holds, without when there are as
// many; count 0 for any other number.
CabrilloSideLayout cabrilloLayoutOfCount(int messageContent, int fieldsPerSide);

// A value as a field: "-" when empty (trailing blanks do not count), every
// other blank '_'.
std::string cabrilloField(const std::string& value);
// The value of a field: empty for "-", the field itself otherwise.
std::string cabrilloFieldValue(const std::string& field);

// A number as the field's value ("" for NO_NUMBER, so that cabrilloField
// makes it "-").
std::string cabrilloNumberText(int number, int extraOption);
// The number of a field's value: NO_NUMBER for an empty one, WDT_NUMBER and
// TRA_NUMBER for "WDT" and "TRA" where extraOption allows them, the digits'
// value; CABRILLO_BAD_NUMBER for anything else.
int cabrilloNumberValue(const std::string& value, int extraOption);
inline constexpr int CABRILLO_BAD_NUMBER = -2;

// The fields of a line split at blanks and tabs ("QSO:" is the first of a
// QSO line); a CR at the end is no field.
std::vector<std::string> cabrilloSplitFields(const std::string& line);
