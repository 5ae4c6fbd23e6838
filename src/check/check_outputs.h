// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a check, all UTF-8: tarkistus.csv and tulokset.csv for
// programs (';'-separated, a header row of named columns), tulokset.txt and
// tulokset.html for people, and raportit/<CALL>.txt for each station.
#pragma once
#include <string>
#include <vector>

#include "check/check_run.h"

std::string checkCsvText(const CheckRun& run);     // tarkistus.csv
// tarkistus.csv a piece at a time: the header row, then each log's rows.
std::string checkCsvHeader();
void appendCheckCsvRows(const CheckRun& run, size_t log, std::string& out);
std::string resultsCsvText(const CheckRun& run);   // tulokset.csv
std::string resultsText(const CheckRun& run);      // tulokset.txt
std::string resultsHtml(const CheckRun& run);      // tulokset.html
// raportit/<CALL>.txt; miscopiedBy: the lines of miscopiesOfEachLog for it.
std::string stationReport(const CheckRun& run, size_t log, const std::vector<std::string>& miscopiedBy);
// Per log, who miscopied its call: one line per busted contact of another log.
std::vector<std::vector<std::string>> miscopiesOfEachLog(const CheckRun& run);

// One field of a ';'-separated file, quoted when it holds ';', '"' or a line end.
std::string csvField(const std::string& text);
// Free text of a log (the operator's name, the file name) for a ';' file
// that organisers open in a spreadsheet: a text that begins with = + - @ or a
// tab would be taken as a formula there, so it gets a leading '.
std::string spreadsheetText(const std::string& text);
// Text for HTML: & < > " ' as entities.
std::string htmlEscaped(const std::string& text);

// Writes every file into run.options.outputDir (created when missing).
// False, with the reason on standard error, when a file cannot be written.
bool writeCheckFiles(const CheckRun& run);
