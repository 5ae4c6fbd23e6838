// SPDX-License-Identifier: GPL-3.0-or-later
// The sorted contest list "Valitse säännöt" and the contests-menu commands
// that need no form.
#pragma once

// Returns 255 on Esc. forEditing 1: the chosen row (31 for "<NULL>"), nothing
// changed. forEditing 0: the chosen row becomes the selected contest, the
// own-group dialog follows, and 0 is returned. withNull adds "<NULL>" last.
int chooseContest(int forEditing, int withNull);

// "Poista säännöt": asks which contest and confirms; never the selected one.
void deleteContest();
