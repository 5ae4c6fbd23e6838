// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that the output files share: times, exchanges, call file names
// and the reason of every verdict.
#include <cstdio>

#include "check/check_run.h"
#include "check/check_time.h"
#include "check/log_reader.h"
#include "check/verdicts.h"
#include "model/cabrillo_fields.h"
#include "platform/cp437.h"

namespace {
// Builds the wording that the output files share, from plain numbers and times up to the
// explanation of a verdict. receivedText and sentText pass the two halves of a record through
// exchangeText, so both sides of a contact are shown in the same form. verdictDetail sits on top
// of the other helpers: it reads the results of the cross-check, follows a matched contact into
// the other log and adds notes on the exchange and the clocks.
std::string groupText(const char* group) {
    size_t n = 0;
    while (n < 5 && group[n]) ++n;
    std::string g = cp437ToUtf8(std::string(group, n));
    while (!g.empty() && g.back() == ' ') g.pop_back();
    return g.empty() ? CABRILLO_EMPTY_FIELD : g;
}

std::string exchangeText(int rst, int number, const char* group, const ContestRules& rules) {
    // A report of zero or less is shown as the empty-field mark, so the columns after it keep
    // their place.
    std::string out = rst > 0 ? std::to_string(rst) : CABRILLO_EMPTY_FIELD;
    int parts = messageParts(rules.messageContent);
    if (parts & MESSAGE_NUMBER) out += " " + cabrilloField(cabrilloNumberText(number, rules.extraOption));
    if (parts & MESSAGE_GROUP) out += " " + groupText(group);
    return out;
}


// Needs a matched contact: an unmatched one has -1 in both indexes, which the casts would turn
// into huge subscripts.
const CheckedContact& otherContact(const CheckRun& run, const ContactCheck& k) {
    return run.logs[static_cast<size_t>(k.otherLog)].contacts[static_cast<size_t>(k.otherContact)];
}

std::string stationOf(const CheckRun& run, int32_t log) { return run.logs[static_cast<size_t>(log)].station; }
}  // namespace

std::string receivedText(const QsoRecord& r, const ContestRules& rules) {
    return exchangeText(r.rstRcvd, r.numberRcvd, r.groupRcvd, rules);
}

std::string sentText(const QsoRecord& r, const ContestRules& rules) {
    return exchangeText(r.rstSent, r.numberSent, r.groupSent, rules);
}

void appendMinuteText(std::string& out, int64_t minutes) {
    UtcStamp c = stampOfMinutes(minutes);
    // By hand: a million rows of tarkistus.csv take two of these each.
    char text[17] = "0000-00-00 00:00";
    // Fills the digits from the right and pads with zeros: value 7 with 2 digits writes '7', then
    // '0', giving "07".
    auto put = [&](int at, int value, int digits) {
        for (int k = digits - 1; k >= 0; --k, value /= 10) text[at + k] = static_cast<char>('0' + value % 10);
    };
    // The template has room for four year digits; for any other year the row of zeros is kept.
    if (c.date.year >= 0 && c.date.year <= 9999) {
        put(0, c.date.year, 4);
        put(5, c.date.month, 2);
        put(8, c.date.day, 2);
        put(11, c.hour, 2);
        put(14, c.minute, 2);
    }
    // Sixteen characters leave out the terminating zero of the array.
    out.append(text, 16);
}

std::string minuteText(int64_t minutes) {
    std::string text;
    appendMinuteText(text, minutes);
    return text;
}

std::string signedMinutesText(int minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%+d min", minutes);
    return text;
}

std::string bandLengthText(int band) {
    // The band number alone selects the unit: 70 and 23 are centimetres, and every other value is
    // metres.
    return std::to_string(band) + (band == 70 || band == 23 ? " cm" : " m");
}

std::string countText(int64_t n, const char* one, const char* many) {
    // Zero takes the word for many, as in "0 lokia".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string checkedCountsText(const CheckRun& run) {
    int64_t contacts = 0;
    for (const CheckedLog& log : run.logs) contacts += static_cast<int64_t>(log.contacts.size());
    return "Tarkistettu " + countText(static_cast<int64_t>(run.logs.size()), "loki", "lokia") + ", " +
           countText(contacts, "yhteys", "yhteyttä"_utf8);
}

std::string lostPercentText(int64_t claimed, int64_t checked, char decimalPoint) {
    // A claim of 200 checked down to 195 gives 100 * 5 / 200 = 2.5. The test on claimed avoids a
    // division by zero, and a checked score above the claim gives a negative share.
    double share = claimed > 0 ? 100.0 * static_cast<double>(claimed - checked) / static_cast<double>(claimed) : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", share);
    for (char& c : text)
        if (c == '.') c = decimalPoint;
    return text;
}

// "OH1ABC/P" becomes "OH1ABC_P", and other characters are dropped. Different calls can therefore
// give the same name, as "A/B" and "A_B" do.
std::string callFileName(const std::string& call) {
    std::string out;
    for (char c : call) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') out += c;
        else if (c == '/') out += '_';
    }
    return out.empty() ? "LOKI" : out;
}

std::string verdictDetail(const CheckRun& run, size_t log, size_t contact) {
    const CheckedContact& c = run.logs[log].contacts[contact];
    const ContactCheck& k = run.checks[log].contacts[contact];
    // A lambda, so the call is normalised and converted only for the verdicts that name it.
    auto call = [&] { return cp437ToUtf8(normalisedCall(c.record.call)); };
    std::string text;
    switch (k.verdict) {
        case VERDICT_OUTSIDE:
            text = run.outside[log][contact] == OUTSIDE_BAND
                       ? "bandi " + bandLengthText(c.record.band) + " ei kuulu kilpailuun"
                       : "kilpailuajan ulkopuolella (paikallista aikaa " + minuteText(c.local) + ")";
            break;
        case VERDICT_DUPE: text = k.dupeConfirmed ? "toisto; myös vastaaja kirjasi sen"_utf8 : "toisto"; break;
        // The text stays empty here, but the notes after the switch can still be added.
        case VERDICT_OK: break;
        case VERDICT_EXCHANGE: {
            // This verdict and the busted one are set only when crossCheck pairs two contacts, so
            // the other contact exists.
            const CheckedContact& o = otherContact(run, k);
            text = stationOf(run, k.otherLog) + " lähetti lokinsa mukaan "_utf8 + sentText(o.record, run.rules) +
                   ", kirjattu " + receivedText(c.record, run.rules);
            break;
        }
        case VERDICT_BUSTED: {
            const CheckedContact& o = otherContact(run, k);
            text = "oikea kutsu " + stationOf(run, k.otherLog) + " (sen lokissa " + minuteText(o.utc) + " UTC)";
            break;
        }
        case VERDICT_NIL: text = "ei aseman " + call() + " lokissa"; break;
        case VERDICT_NOLOG: text = call() + " ei lähettänyt lokia; muillakin on yhteys siihen"_utf8; break;
        // Takes the unique contacts: no log for the station, and fewer than two logs that worked
        // it.
        default:
            text = call() + " ei lähettänyt lokia, eikä muilla ole yhteyttä siihen"_utf8;
            if (run.options.uniquesLoseCredit) text += "; ei pisteitä"_utf8;
            break;
    }
    // Puts "; " only between parts, so a note on an otherwise correct contact does not begin with
    // a separator.
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    if (k.incomplete && k.verdict != VERDICT_OUTSIDE) add("vastaanotettu sanoma epätäydellinen"_utf8);
    int own = run.checks[log].clockOffset;
    // The offset is subtracted from the log's times, so the correction has the opposite sign: an
    // offset of 2 is shown as "-2 min".
    if (own != 0) add("kellon korjaus " + signedMinutesText(-own));
    // Tests for a match first, since otherLog is used as an index right after.
    if (k.otherLog >= 0 && run.checks[static_cast<size_t>(k.otherLog)].clockOffset != 0)
        add(stationOf(run, k.otherLog) + ":n kellon korjaus " +
            signedMinutesText(-run.checks[static_cast<size_t>(k.otherLog)].clockOffset));
    return text;
}
