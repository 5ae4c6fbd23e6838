// Placeholder until the editor is written.
#include "rules/rules_editor.h"

void editContest(int, int) {}
void changeContest() {}
void newContest() {}
