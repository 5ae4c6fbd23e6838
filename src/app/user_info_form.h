// The user-information form: the operator's own data (UserInfo) and the
// contest date and mode kept with the log.
#pragma once

// Edits a working copy; on Enter copies it back, saves the config file and
// marks the log modified. The caller puts today's date into the contest date
// first when a new log is started.
void userInfoForm();

// The contest year kept with the log (year - 1900) as the form shows it
// (two digits), and a two-digit year back: 00-79 are 2000-2079, 80-99 the
// years 1980-1999.
int shownContestYear(int contestYear);
int contestYearFromTwoDigits(int twoDigits);
