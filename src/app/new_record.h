// SPDX-License-Identifier: GPL-3.0-or-later
// A new contact: its defaults from the contest, the settings and the clock,
// and the checked ways of adding one to the log.
#pragma once

#include <cstdint>

// The report a new contact starts with: 59 in an SSB log (contestMode 1),
// else 599.
int16_t defaultReport(int contestMode);

// Fills record index (the new last one, or a slot just opened by
// insertRecordAt) with the defaults of a new contact.
void initNewRecord(int index);
// A new contact at the end: refused with "Muistia ei ole enää jäljellä!" when
// the log is full (false); warns when the count reaches capacity - 50.
bool appendNewRecord();
// Ctrl-N: a new contact opened at index, refused like appendNewRecord.
bool insertNewRecordAt(int index);
