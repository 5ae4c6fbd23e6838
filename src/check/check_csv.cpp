// SPDX-License-Identifier: GPL-3.0-or-later
// tarkistus.csv (one row per contact of every log, in file order) and
// tulokset.csv (one row per log, in results order).

#include "check/check_outputs.h"
#include "check/log_reader.h"
#include "check/verdicts.h"
#include "platform/cp437.h"

namespace {
// Builds semicolon-separated text from a finished check run. Fields pass through appendField,
// which adds plain text directly and calls csvField only when quoting is needed; the minute texts
// are appended without it. Contact rows are added log by log to the caller's string, so a large
// run can be written in pieces, while the results come as one text. The run's checks, scores,
// places and order must be filled in first, as checkLogs does.
void appendField(std::string& out, const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) out += text;
    else out += csvField(text);
}

std::string row(std::initializer_list<std::string> fields) {
    std::string out;
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) out += ';';
        appendField(out, f);
        first = false;
    }
    return out + "\n";
}

}  // namespace

// Quotes inside the text are doubled: a"b;c becomes "a""b;c".
std::string csvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Spreadsheet programs may take a cell starting with one of these characters as a formula. The
// apostrophe makes it text: =A1 becomes '=A1. Only the first character matters, and quoting is
// left to row.
std::string spreadsheetText(const std::string& text) {
    if (text.empty() || std::string("=+-@\t\r").find(text[0]) == std::string::npos) return text;
    return "'" + text;
}

// The names must stay in the order in which appendCheckCsvRows writes its fields.
std::string checkCsvHeader() {
    return row({"log", "n", "utc", "band", "call", "status", "detail", "line", "local", "sent", "received",
                "other_log", "other_n"});
}

// Adds to out without clearing it; a caller that reuses the string between logs clears it itself.
void appendCheckCsvRows(const CheckRun& run, size_t l, std::string& out) {
    const CheckedLog& log = run.logs[l];
    for (size_t i = 0; i < log.contacts.size(); ++i) {
        const CheckedContact& c = log.contacts[i];
        // Checks and contacts run in parallel: the same l and i name the same contact in both.
        const ContactCheck& k = run.checks[l].contacts[i];
        // Field by field into the one text: a million rows are written.
        auto field = [&](const std::string& text, char after) {
            appendField(out, text);
            out += after;
        };
        field(log.station, ';');
        field(std::to_string(i + 1), ';');
        appendMinuteText(out, c.utc);
        out += ';';
        field(std::to_string(c.record.band), ';');
        // The record holds the call in code page 437, while the file is written in UTF-8.
        field(cp437ToUtf8(normalisedCall(c.record.call)), ';');
        field(verdictWord(k.verdict), ';');
        field(verdictDetail(run, l, i), ';');
        field(std::to_string(c.line), ';');
        appendMinuteText(out, c.local);
        out += ';';
        field(sentText(c.record, run.rules), ';');
        field(receivedText(c.record, run.rules), ';');
        // A negative index means there is no counterpart, and the column stays empty. Log and
        // contact are tested separately, so a row can name a log without a contact.
        field(k.otherLog >= 0 ? run.logs[static_cast<size_t>(k.otherLog)].station : std::string(), ';');
        // Contact numbers are 1-based, as in the n column, and the newline after this last field
        // ends the row.
        field(k.otherContact >= 0 ? std::to_string(k.otherContact + 1) : std::string(), '\n');
    }
}

std::string checkCsvText(const CheckRun& run) {
    std::string out = checkCsvHeader();
    for (size_t l = 0; l < run.logs.size(); ++l) appendCheckCsvRows(run, l, out);
    return out;
}

std::string resultsCsvText(const CheckRun& run) {
    std::string out = row({"place", "call", "claimed_score", "qsos", "mults", "score", "claimed_qsos",
                           "claimed_mults", "lost_percent", "contacts", "ok", "exchange", "busted", "nil",
                           "nolog", "unique", "dupe", "outside", "clock_offset", "name", "file"});
    // order holds log indexes, best score first, so l finds the same log in every other list.
    for (size_t l : run.order) {
        // Starts from zero for each log; the verdict itself is the index, so VERDICT_COUNT must
        // exceed every verdict value.
        int counts[VERDICT_COUNT] = {};
        for (const ContactCheck& k : run.checks[l].contacts) ++counts[k.verdict];
        // a is the score as claimed and b the score after the check; the columns below mix the
        // two, in the order of the header.
        const LogScore& a = run.claimed[l];
        const LogScore& b = run.checked[l];
        out += row({std::to_string(run.places[l]), run.logs[l].station, std::to_string(a.score),
                    std::to_string(b.qsos), std::to_string(b.mults), std::to_string(b.score), std::to_string(a.qsos),
                    std::to_string(a.mults), lostPercentText(a.score, b.score, '.'),
                    std::to_string(run.logs[l].contacts.size()), std::to_string(counts[VERDICT_OK]),
                    std::to_string(counts[VERDICT_EXCHANGE]), std::to_string(counts[VERDICT_BUSTED]),
                    std::to_string(counts[VERDICT_NIL]), std::to_string(counts[VERDICT_NOLOG]),
                    std::to_string(counts[VERDICT_UNIQUE]), std::to_string(counts[VERDICT_DUPE]),
                    std::to_string(counts[VERDICT_OUTSIDE]), std::to_string(run.checks[l].clockOffset),
                    spreadsheetText(run.logs[l].name), spreadsheetText(run.logs[l].path)});
    }
    return out;
}
