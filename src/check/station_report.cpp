// SPDX-License-Identifier: GPL-3.0-or-later
// raportit/<CALL>.txt: what the check found in one station's log.
#include <cstdio>

#include "check/check_outputs.h"
#include "check/log_reader.h"
#include "check/verdicts.h"
#include "platform/cp437.h"

namespace {
// Builds the text of one station's report from a CheckRun, whose logs, checks, places, claimed and
// checked are indexed by the same log number. stationReport writes the head with scores and clock
// offset, then walks the contacts once, sorting them into lists that section prints. contactLine
// takes a log number, so a lost contact and its counterpart in another log are formatted alike.
// miscopiesOfEachLog works across logs and yields lists of the shape stationReport takes as
// miscopiedBy.
std::string contactLine(const CheckRun& run, size_t log, size_t i) {
    const CheckedContact& c = run.logs[log].contacts[i];
    char head[64];
    std::snprintf(head, sizeof head, "%5zu  ", i + 1);
    return head + minuteText(c.utc) + "  " + bandLengthText(c.record.band) + "  " +
           cp437ToUtf8(normalisedCall(c.record.call)) + "  " + sentText(c.record, run.rules) + " / " +
           receivedText(c.record, run.rules);
}

std::string scoreLine(const char* label, const LogScore& s) {
    std::string text = std::string(label) + std::to_string(s.score) + " (QSOt " + std::to_string(s.qsos) +
                       ", kertoimet " + std::to_string(s.mults) + ", pisteet " + std::to_string(s.points) + ")";
    if (!s.complete) text += "; vain 1024 ensimmäistä yhteyttä laskettu"_utf8;
    return text + "\n";
}

// The count is of entries, not printed lines: a lost contact with its detail and counterpart rows
// is one entry. An empty list still gets its title, with (0) and a dash.
void section(std::string& out, const char* title, const std::vector<std::string>& lines) {
    out += "\n" + std::string(title) + " (" + std::to_string(lines.size()) + ")\n";
    if (lines.empty()) out += "  -\n";
    for (const std::string& line : lines) out += line + "\n";
}
}  // namespace

std::string stationReport(const CheckRun& run, size_t log, const std::vector<std::string>& miscopiedBy) {
    const CheckedLog& L = run.logs[log];
    const LogCheck& K = run.checks[log];
    std::string out = "Tarkistusraportti: " + L.station + "\n";
    out += "Kilpailu: " + cp437ToUtf8(run.rules.name) + "\n";
    out += "Tiedosto: " + L.path + (L.source == SOURCE_CABRILLO ? " (Cabrillo)" : " (KARVELO)") + "\n";
    if (!L.name.empty()) out += "Nimi: " + L.name + "\n";
    out += "Sija: " + std::to_string(run.places[log]) + "\n";
    out += scoreLine("Ilmoitettu pistemäärä: "_utf8, run.claimed[log]);
    out += scoreLine("Tarkistettu pistemäärä: "_utf8, run.checked[log]);
    std::string samples = countText(K.offsetSamples, "vertailu", "vertailua");
    // Tested first, because with too few samples clockOffset is not consulted at all. Otherwise a
    // positive offset means a clock running ahead, and the correction has the opposite sign: 3
    // gives "edellä" and a correction of -3 minutes.
    if (K.offsetSamples < OFFSET_MIN_SAMPLES)
        out += "Kellon poikkeama: 0 min (vain " + samples + ", ei arvioitu)\n";
    else if (K.clockOffset == 0)
        out += "Kellon poikkeama: 0 min (" + samples + ")\n";
    else
        out += "Kellon poikkeama: " + signedMinutesText(K.clockOffset) + " (kello " +
               (K.clockOffset > 0 ? "edellä"_utf8 : "jäljessä"_utf8) + "; ajat korjattu " +
               signedMinutesText(-K.clockOffset) + "), " + samples + "\n";
    // An operator checking the own log before sending it learns what the
    // check could not tell.
    if (run.logs.size() == 1)
        out += "Vain tämä loki tarkistettiin: yhteyksiä ei verrattu muiden lokeihin (siksi UNIQUE).\n"_utf8;
    if (!run.options.startGiven)
        out += "Kilpailuaikaa ei tarkistettu: anna kilpailun alku, -s VVVV-KK-PPThh:mm.\n";

    std::vector<std::string> lost, dupes, uniques, incomplete;
    // The lists overlap: a UNIQUE contact stands in both lost and uniques when uniquesLoseCredit
    // is set, and an incomplete one is listed whatever its verdict. A DUPE never enters lost,
    // since verdictLosesCredit returns false for it.
    for (size_t i = 0; i < L.contacts.size(); ++i) {
        const ContactCheck& k = K.contacts[i];
        if (verdictLosesCredit(k.verdict, run.options.uniquesLoseCredit)) {
            std::string line = contactLine(run, log, i) + "  " + verdictWord(k.verdict);
            std::string detail = verdictDetail(run, log, i);
            if (!detail.empty()) line += "\n         " + detail;
            // A negative otherContact means there is no row to quote. The quoted row joins the
            // same string, so section still counts one contact.
            if (k.otherContact >= 0)
                line += "\n         " + run.logs[static_cast<size_t>(k.otherLog)].station + ":n rivi:" +
                        contactLine(run, static_cast<size_t>(k.otherLog), static_cast<size_t>(k.otherContact));
            lost.push_back(line);
        }
        if (k.verdict == VERDICT_DUPE) dupes.push_back(contactLine(run, log, i));
        if (k.verdict == VERDICT_UNIQUE) uniques.push_back(contactLine(run, log, i));
        if (k.incomplete) incomplete.push_back(contactLine(run, log, i));
    }
    section(out, "Yhteydet, jotka menettivät pisteensä"_utf8, lost);
    section(out, "Asemat, jotka kirjasivat kutsun väärin"_utf8, miscopiedBy);
    section(out, "Yksittäiset yhteydet (UNIQUE)"_utf8, uniques);
    section(out, "Toistot (DUPE)", dupes);
    section(out, "Epätäydelliset vastaanotetut sanomat"_utf8, incomplete);
    return out;
}

// Returns one list per log, empty when no contact qualifies. If log 0 has a BUSTED contact with
// otherLog 2, the line goes to out[2] and names log 0's station and the call it wrote.
std::vector<std::vector<std::string>> miscopiesOfEachLog(const CheckRun& run) {
    std::vector<std::vector<std::string>> out(run.logs.size());
    // A busted contact names the log whose call it miscopied.
    for (size_t o = 0; o < run.logs.size(); ++o) {
        for (size_t i = 0; i < run.logs[o].contacts.size(); ++i) {
            const ContactCheck& k = run.checks[o].contacts[i];
            // A negative otherLog must be skipped here, as the cast below would turn it into a
            // huge index.
            if (k.verdict != VERDICT_BUSTED || k.otherLog < 0) continue;
            const CheckedContact& c = run.logs[o].contacts[i];
            out[static_cast<size_t>(k.otherLog)].push_back("  " + run.logs[o].station + " kirjasi " +
                                                            cp437ToUtf8(normalisedCall(c.record.call)) + " (" +
                                                            minuteText(c.utc) + " UTC)");
        }
    }
    return out;
}
