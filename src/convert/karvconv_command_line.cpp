// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/karvconv_command_line.h"

#include "convert/convert_dialogue.h"
#include "platform/console.h"
#include "platform/cp437.h"

// Splits the command line into leading options and container names, and prints the banner, help
// and version texts. Options count only before the first name: "LOGS --help" yields two containers
// and no help. There is no error result, so an unknown word such as "-x" is taken as a name.
KarvconvCommandLine parseKarvconvCommandLine(int argc, char** argv) {
    KarvconvCommandLine out{};
    int i = 1;
    for (; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--") {
            // Steps past "--" itself, so that "-- --help" gives one container called "--help".
            ++i;
            break;
        }
        if (word == "--help")
            out.showHelp = true;
        else if (word == "--version")
            out.showVersion = true;
        else
            break;  // the first container name; every later word is one too
    }
    // Goes on from where the option loop stopped; with no words left the list stays empty and
    // runKarvconv falls back to LOGS.
    for (; i < argc; ++i) out.containers.push_back(argv[i]);
    return out;
}

void printKarvconvBanner() {
    consolePrintf("Karvelo Convert %s - Konvertoi Karvelo 2.xx tiedostojärjestelmät Karvelo 3:lle\n\n"_cp,
                  KARVCONV_VERSION);
    consolePrint("Käyttö: KARVCONV [tied.järj.1] [tied.järj.2] [jne...]\n"_cp);
}

void printKarvconvHelp() {
    static const char* const ARGUMENT_LINES[] = {
        "  tied.järj.       vanha tiedostojärjestelmä NIMI.FS, NIMI.000 ... (oletus LOGS)\n"_cp,
        "  --               lopettaa optiot\n",
        "  --help           tämä ohje\n"_cp,
        "  --version        ohjelman versio\n",
    };
    printKarvconvBanner();
    consolePrint("\n");
    for (const char* line : ARGUMENT_LINES) consolePrint(line);
}

void printKarvconvVersion() { consolePrintf("KARVCONV %s\n", KARVCONV_VERSION); }
