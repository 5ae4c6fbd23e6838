// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/check_options.h"

#include <cstdlib>

#include "check/check_time.h"
#include "platform/cp437.h"

namespace {
// Turns the command line into a CheckOptions and holds the Finnish help text. parseCheckOptions
// walks the words once from left to right and sorts them into paths, flags and options with a
// value; parseInt and parseStart check the numeric values and write their result only on success.
// A bad word ends the walk at once with its message in error, while absent parts are looked for
// only after the walk, so that a request for help needs no contest or path.
bool parseInt(const std::string& s, int low, int high, int& out) {
    // Six characters at most, sign included, keep the value within 999999, so atoi cannot overflow
    // an int.
    if (s.empty() || s.size() > 6) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // A sign with no digits after it ends here: for "-" both i and the size are 1.
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    int v = std::atoi(s.c_str());
    if (v < low || v > high) return false;
    out = v;
    return true;
}

// YYYY-MM-DDTHH:MM (a blank in place of the T is taken too).
bool parseStart(const std::string& s, int64_t& out) {
    // The length is tested first, which makes every fixed index below valid.
    if (s.size() != 16 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':')
        return false;
    for (int k : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})
        if (s[static_cast<size_t>(k)] < '0' || s[static_cast<size_t>(k)] > '9') return false;
    int y = std::atoi(s.substr(0, 4).c_str()), m = std::atoi(s.substr(5, 2).c_str());
    int d = std::atoi(s.substr(8, 2).c_str()), h = std::atoi(s.substr(11, 2).c_str());
    int mi = std::atoi(s.substr(14, 2).c_str());
    if (m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || mi > 59) return false;
    // The time becomes a minute of the day: 14:30 gives 14 * 60 + 30 = 870.
    out = minutesOfCivil(y, m, d, h * 60 + mi);
    return true;
}

// A letter listed here needs its own case in the switch of parseCheckOptions, because the default
// branch there reads the value as the start time of -s.
const char OPTIONS_WITH_VALUE[] = "cSotzs";
}  // namespace

bool parseCheckOptions(int argc, char** argv, CheckOptions& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier use of out remains; after a failure out
    // holds what was read before the bad word.
    out = CheckOptions{};
    bool optionsEnded = false;
    bool contestGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // A lone "-" is too short for an option and counts as a path, as does every word after
        // "--".
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            out.paths.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // The walk goes on after --help and --version, so a wrong option later on the line still
        // fails.
        if (word == "--help") {
            out.showHelp = true;
            continue;
        }
        if (word == "--version") {
            out.showVersion = true;
            continue;
        }
        char letter = word[1];
        // Only the exact word "-u" matches; "-ux" falls through and is refused as unknown.
        if (letter == 'u' && word.size() == 2) {
            out.uniquesLoseCredit = true;
            continue;
        }
        bool takesValue = false;
        for (const char* p = OPTIONS_WITH_VALUE; *p; ++p) takesValue = takesValue || *p == letter;
        if (!takesValue) {
            error = "tuntematon optio " + word;
            return false;
        }
        // "-t5" leaves "5" here, while a bare "-t" leaves an empty value and takes the next word.
        std::string value = word.substr(2);
        if (value.empty()) {
            if (i + 1 >= argc) {
                error = "optiolta -" + std::string(1, letter) + " puuttuu arvo";
                return false;
            }
            // The next word is taken whatever it begins with, which lets "-z -3" work; the
            // increment keeps it from being read again as an option.
            value = argv[++i];
        }
        switch (letter) {
            case 'c':
                out.contest = value;
                contestGiven = true;
                break;
            case 'S': out.ruleFile = value; break;
            case 'o': out.outputDir = value; break;
            case 't':
                if (!parseInt(value, 0, 60, out.windowMinutes)) {
                    error = "-t: aikaikkuna on 0-60 minuuttia, ei \"" + value + "\"";
                    return false;
                }
                break;
            case 'z':
                if (!parseInt(value, -14, 14, out.zoneHours)) {
                    error = "-z: tunteja on -14..14, ei \"" + value + "\"";
                    return false;
                }
                out.zoneGiven = true;
                break;
            default:
                if (!parseStart(value, out.startLocal)) {
                    error = "-s: alkuaika on muotoa VVVV-KK-PPThh:mm, ei \"" + value + "\"";
                    return false;
                }
                out.startGiven = true;
                break;
        }
    }
    if (out.showHelp || out.showVersion) return true;
    // An empty value after -c sets contestGiven too, hence the second test.
    if (!contestGiven || out.contest.empty()) {
        error = "kilpailu puuttuu (-c KILPAILU)";
        return false;
    }
    if (out.paths.empty()) {
        error = "tarkistettavat lokit puuttuvat";
        return false;
    }
    // The default name is not empty, so only an -o with an empty value gets here.
    if (out.outputDir.empty()) {
        error = "-o: hakemiston nimi puuttuu";
        return false;
    }
    return true;
}

std::string checkHelpText() {
    // Adjacent literals are joined before a suffix applies, so _utf8 covers the whole text,
    // including the pieces written without it.
    return "Käyttö: karvcheck -c KILPAILU [-S SÄÄNTÖTIEDOSTO] [-o HAKEMISTO] [-t MINUUTIT]\n"_utf8
           "                 [-z TUNNIT] [-u] [-s VVVV-KK-PPThh:mm] POLKU...\n"
           "\n"
           "Tarkistaa kilpailun kaikki lokit ristiin ja laskee tulokset kilpailun säännöin.\n"_utf8
           "\n"
           "  -c KILPAILU      kilpailun nimi KARVELOn kilpailulistasta\n"
           "  -S NIMI          sääntötiedosto (pääte .RUL lisätään); oletus: sisäiset kilpailut\n"_utf8
           "  -o HAKEMISTO     tulosten hakemisto (oletus tarkistus)\n"
           "  -t MINUUTIT      aikaikkuna yhteyksien parille (oletus 3)\n"
           "  -z TUNNIT        KARVELO-lokien ajoista vähennetään UTC:ksi (oletus koneen aikavyöhyke)\n"_utf8
           "  -u               yksittäiset (UNIQUE) yhteydet eivät tuo pisteitä\n"_utf8
           "  -s ALKU          kilpailun alku paikallista aikaa; sitä ennen ja jaksojen jälkeen OUTSIDE\n"_utf8
           "  POLKU            lokitiedosto tai hakemisto, jonka tiedostot luetaan\n"
           "  --               lopettaa optiot\n"
           "  --help           tämä ohje\n"_utf8
           "  --version        ohjelman versio\n";
}
