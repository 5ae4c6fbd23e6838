// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the checker: the options, the logs read, the verdicts, both
// scores of every log, and what the output files are made from.
#pragma once
#include <string>
#include <vector>

#include "check/check_options.h"
#include "check/check_scoring.h"
#include "check/checked_log.h"
#include "check/cross_check.h"
#include "model/contest_rules.h"

// Why a contact is outside the contest.
enum OutsideReason : uint8_t { INSIDE = 0, OUTSIDE_TIME = 1, OUTSIDE_BAND = 2 };

struct CheckRun {
    CheckOptions options;
    ContestRules rules;
    std::vector<CheckedLog> logs;   // in file-name order
    std::vector<LogCheck> checks;   // per log
    std::vector<std::vector<uint8_t>> outside;  // per log and contact: OutsideReason
    std::vector<LogScore> claimed, checked;
    std::vector<std::string> reportNames;  // per log: file name in raportit/ without ".txt"
    std::vector<int> places;        // per log: place by checked score (ties share)
    std::vector<size_t> order;      // logs in results order
};

// The whole program: returns the exit code.
int runKarvcheck(int argc, char** argv);

// Verdicts, scores and places for the logs already in run.logs (tests call
// it on logs they built). Uses the scoring engine under contestIndex.
void checkLogs(CheckRun& run, int contestIndex);

// The reason of a contact's verdict in Finnish (UTF-8): the right call, the
// exchange the other log says it sent, the clock offset used.
std::string verdictDetail(const CheckRun& run, size_t log, size_t contact);
// The exchange of a record as the files show it ("599 123 ABC").
std::string receivedText(const QsoRecord& r, const ContestRules& rules);
std::string sentText(const QsoRecord& r, const ContestRules& rules);
// The share of the claimed score lost in the check, in per cent with one
// decimal ("2.5", or "2,5" with a Finnish decimal comma); 0 for no claim.
std::string lostPercentText(int64_t claimed, int64_t checked, char decimalPoint);
// A band for people: "80 m", and the bands above 300 MHz, which the logs
// keep in centimetres, "70 cm" and "23 cm".
std::string bandLengthText(int band);
// Minutes with their sign: "+2 min", "-1 min".
std::string signedMinutesText(int minutes);
// A count with its Finnish word: "1 loki", "3 lokia" (one = the word for 1,
// many = its partitive for the other counts).
std::string countText(int64_t n, const char* one, const char* many);
// "Tarkistettu 3 lokia, 1 yhteys" (UTF-8): what the run checked.
std::string checkedCountsText(const CheckRun& run);
// UTC or local minutes as "YYYY-MM-DD HH:MM" (appended to out).
std::string minuteText(int64_t minutes);
void appendMinuteText(std::string& out, int64_t minutes);
// A call reduced to a file name: letters, digits and '_' ('/' becomes '_').
std::string callFileName(const std::string& call);
