// SPDX-License-Identifier: GPL-3.0-or-later
// The results for people: tulokset.txt and tulokset.html, the same table of
// places, claimed and checked scores and the share lost.

#include "check/check_outputs.h"
#include "platform/cp437.h"

namespace {
// Builds the result list as two strings, a plain text table with padded columns and an HTML page,
// from a CheckRun that is already scored. Both walk run.order, whose entries are log indexes
// shared by logs, claimed, checked and places, so all of these must be filled first. The claimed
// column comes from the claimed score; the QSO and multiplier counts come from the checked one.
// The page also needs reportNames for its links, and passes station, operator and contest names
// through htmlEscaped.
std::string lostText(int64_t claimed, int64_t checked) { return lostPercentText(claimed, checked, ',') + " %"; }

// Pads UTF-8 text to width characters (not bytes).
std::string padded(const std::string& text, size_t width, bool right) {
    size_t chars = 0;
    // Counts the bytes that don't continue a character: "YÖ" is 3 bytes but counts as 2.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    // The comparison keeps the unsigned subtraction from wrapping. Text wider than the column is
    // left whole and pushes the rest of its row to the right.
    std::string pad = chars < width ? std::string(width - chars, ' ') : "";
    return right ? pad + text : text + pad;
}

std::string contestTitle(const CheckRun& run) { return cp437ToUtf8(run.rules.name); }

}  // namespace

// Each source character is looked at once, so the ampersand of an entity just added isn't escaped
// again. Quotes are replaced too, which lets the result stand inside an attribute value. Bytes of
// multibyte UTF-8 characters match no case and pass unchanged.
std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string resultsText(const CheckRun& run) {
    std::string out = contestTitle(run) + ": tulokset\n";
    out += checkedCountsText(run) + "; aikaikkuna " + std::to_string(run.options.windowMinutes) + " min.\n\n";
    // These widths must match those of the rows below: 4, 12, 11, 7, 7, 13 and 10. The name comes
    // last, unpadded, so its length moves nothing.
    out += padded("Sija", 4, true) + "  " + padded("Kutsu", 12, false) + padded("Ilmoitettu", 11, true) +
           padded("QSOt", 7, true) + padded("Kert.", 7, true) + padded("Tarkistettu", 13, true) +
           padded("Menetys", 10, true) + "  Nimi\n";
    for (size_t l : run.order) {
        const LogScore& a = run.claimed[l];
        const LogScore& b = run.checked[l];
        // The place is looked up by log index, not counted from the row.
        out += padded(std::to_string(run.places[l]), 4, true) + "  " + padded(run.logs[l].station, 12, false) +
               padded(std::to_string(a.score), 11, true) + padded(std::to_string(b.qsos), 7, true) +
               padded(std::to_string(b.mults), 7, true) + padded(std::to_string(b.score), 13, true) +
               padded(lostText(a.score, b.score), 10, true) + "  " + run.logs[l].name + "\n";
    }
    out += "\nQSOt ja kertoimet ovat tarkistetut. Aseman raportti: raportit/<KUTSU>.txt\n";
    return out;
}

std::string resultsHtml(const CheckRun& run) {
    // Escaped once here, then used in both the title element and the heading.
    std::string title = htmlEscaped(contestTitle(run));
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"fi\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
        ": tulokset</title>\n<style>\nbody { font-family: sans-serif; margin: 2em; }\n"
        "table { border-collapse: collapse; }\nth, td { padding: 0.2em 0.8em; border-bottom: 1px solid #ccc; }\n"
        "td.n { text-align: right; }\n</style>\n</head>\n<body>\n<h1>" + title + ": tulokset</h1>\n<p>" + checkedCountsText(run) +
        "; aikaikkuna " + std::to_string(run.options.windowMinutes) +
        " min.</p>\n<table>\n<thead>\n<tr>" +
        "<th scope=\"col\">Sija</th><th scope=\"col\">Kutsu</th><th scope=\"col\">Nimi</th>"
        "<th scope=\"col\">Ilmoitettu</th><th scope=\"col\">QSOt</th><th scope=\"col\">Kertoimet</th>"
        "<th scope=\"col\">Tarkistettu</th><th scope=\"col\">Menetys</th><th scope=\"col\">Raportti</th></tr>\n"
        "</thead>\n<tbody>\n";
    for (size_t l : run.order) {
        const LogScore& a = run.claimed[l];
        const LogScore& b = run.checked[l];
        std::string call = htmlEscaped(run.logs[l].station);
        // The link is relative to the page and takes its file name from reportNames, not from the
        // call shown, so that entry must match the name of the report file in raportit.
        out += "<tr><td class=\"n\">" + std::to_string(run.places[l]) + "</td><td>" + call + "</td><td>" +
               htmlEscaped(run.logs[l].name) + "</td><td class=\"n\">" + std::to_string(a.score) +
               "</td><td class=\"n\">" + std::to_string(b.qsos) + "</td><td class=\"n\">" +
               std::to_string(b.mults) + "</td><td class=\"n\">" + std::to_string(b.score) +
               "</td><td class=\"n\">" + lostText(a.score, b.score) + "</td><td><a href=\"raportit/" +
               run.reportNames[l] + ".txt\">" + call + "</a></td></tr>\n";
    }
    // Closes what the opening string left open; with an empty run.order the table has just its
    // heading row.
    out += "</tbody>\n</table>\n<p>QSOt ja kertoimet ovat tarkistetut.</p>\n</body>\n</html>\n";
    return out;
}
