// SPDX-License-Identifier: GPL-3.0-or-later
// The rules editor: the form that edits one row of the contest table, and
// the contests-menu commands that open it.
#pragma once

// Edits row index (0..31); isNew fills the row with the defaults of a new
// contest first and, on Enter, adds it to the table. Rows up to 30 are saved
// to the rule file on Enter; row 31 ("<NULL>") changes in memory only.
void editContest(int index, int isNew);
// "Muuta sääntöjä": the contest list, then the editor for the chosen row.
void changeContest();
// "Uudet säännöt": the editor for a new row at the end of the table.
void newContest();
