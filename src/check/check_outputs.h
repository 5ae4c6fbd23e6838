// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a check, all UTF-8: tarkistus.csv and tulokset.csv for
// programs (';'-separated, a header row of named columns), tulokset.txt and
// tulokset.html for people, and raportit/<CALL>.txt for each station.
#pragma once
#include <string>

#include "check/check_run.h"

std::string checkCsvText(const CheckRun& run);     // tarkistus.csv
std::string resultsCsvText(const CheckRun& run);   // tulokset.csv
std::string resultsText(const CheckRun& run);      // tulokset.txt
std::string resultsHtml(const CheckRun& run);      // tulokset.html
std::string stationReport(const CheckRun& run, size_t log);  // raportit/<CALL>.txt

// One field of a ';'-separated file, quoted when it holds ';', '"' or a line end.
std::string csvField(const std::string& text);
// Text for HTML: & < > " ' as entities.
std::string htmlEscaped(const std::string& text);

// Writes every file into run.options.outputDir (created when missing).
// False, with the reason on standard error, when a file cannot be written.
bool writeCheckFiles(const CheckRun& run);
