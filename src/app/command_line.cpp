// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <cctype>

#include "model/program_version.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace {
constexpr char SWITCH_CHARACTER = '-';
}

// Options are read word by word until a word without the switch character, an empty word or "--".
// Letters can share a word and either case works: "-dm" sets both flags, and "-DSfoo" disables the
// views and names rule file "foo".
bool parseCommandLine(int argc, char** argv, CommandLine& out) {
    out = CommandLine{};
    int i = 1;
    for (; i < argc; ++i) {
        std::string word = argv[i];
        if (word.empty() || word[0] != SWITCH_CHARACTER) break;
        if (word.size() == 2 && word[1] == SWITCH_CHARACTER) {  // "--": skipped, options end
            ++i;
            break;
        }
        // Tested before the letter loop, which would reject the second '-'. Parsing goes on, so a
        // bad option later in the line still returns false.
        if (word == "--help" || word == "--version") {
            (word == "--help" ? out.showHelp : out.showVersion) = true;
            continue;
        }
        if (word.size() == 1) return false;  // a lone switch character has no letter
        for (size_t k = 1; k < word.size(); ++k) {
            char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[k])));
            if (letter == 'D') {
                out.viewsDisabled = true;
            } else if (letter == 'M') {
                out.monochrome = true;
            } else if (letter == 'S') {
                // The name follows directly or as the next word.
                std::string name = word.substr(k + 1);
                if (name.empty()) {
                    // An empty following word counts as a missing name. Any other word is taken as
                    // the name even if it starts with '-': "-S -D" names the file "-D" and leaves
                    // the views enabled.
                    if (i + 1 >= argc || argv[i + 1][0] == 0) return false;
                    name = argv[++i];
                }
                out.ruleFileName = utf8ToCp437(name);
                // S uses up the rest of its word, so this leaves the letter loop; the outer loop
                // then continues after the name.
                break;
            } else {
                return false;
            }
        }
    }
    // Only the first word after the options is used; further words are ignored.
    if (i < argc) out.directory = argv[i];
    return true;
}

void printUsage() {
    consolePrint("\nKäyttö: KARVELO [-Ssääntötiedosto] [-D] [-M] [filesystem]\n"_cp);
}

void printHelp() {
    static const char* const OPTION_LINES[] = {
        "  -Snimi, -S nimi  sääntötiedosto (oletus GENERAL; pääte .RUL lisätään)\n"_cp,
        "  -D               lokin katselu pois käytöstä: muistiin mahtuu enemmän QSOja\n"_cp,
        "  -M               yksivärinen näyttö asetuksista riippumatta\n"_cp,
        "  filesystem       työhakemisto (lopuksi palataan lähtöhakemistoon)\n"_cp,
        "  --               lopettaa optiot\n",
        "  --help           tämä ohje\n"_cp,
        "  --version        ohjelman versio\n",
    };
    printUsage();
    consolePrint("\n");
    for (const char* line : OPTION_LINES) consolePrint(line);
}

void printVersion() { consolePrintf("KARVELO %s\n", PROGRAM_VERSION); }
