// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/convert_dialogue.h"

#include <cstring>
#include <vector>

#include "convert/container_directory.h"
#include "convert/convert_state.h"
#include "convert/karvconv_command_line.h"
#include "convert/old_log_file.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace {
// The menu shown for each container that has old log files.
const char* const CONTAINER_MENU[] = {
    "\nKonvertoidaanko\n",
    "  1. kaikki tiedostot\n",
    "  2. osa tiedostoista\n",
    "  3. ei yhtään tiedostoa\n"_cp,
    "  0. lopetetaan konvertointi\n",
};

// One answer line in code page 437, without its line end; false at the end
// of input.
bool readAnswerLine(std::string& line) {
    // A null input stream counts as end of input. A last line without a line end is still
    // delivered; only the read after it fails.
    std::string utf8;
    if (!gConvert.input || !std::getline(*gConvert.input, utf8)) return false;
    // getline removes only the newline, so an answer with a CR LF ending would otherwise keep its
    // CR, and a blank line would not look empty.
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    line = utf8ToCp437(utf8);
    return true;
}

// Changes only a-z ('k', 107, becomes 'K', 75), so code page 437 letters above 127 pass through
// untouched.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The per-file question about a file the directory lists.
char askListedFile(const ContainerEntry& entry, const std::string& fileName) {
    for (;;) {
        consolePrintf("Konvertoidaanko \"%s\" (%s)? (K/E/0) "_cp, entry.longName, fileName.c_str());
        // With a null reprompt, readAnswer returns 0 for an unusable line and the loop prints the
        // question again, names included. At the end of input it returns the character '0', which
        // is not zero, so the loop ends.
        char answer = readAnswer("KE0", nullptr, '0');
        if (answer) return answer;
    }
}

// The question about a file the directory does not list (or could not be read).
char askUnlistedFile(const std::string& fileName, bool directoryRead) {
    if (directoryRead) {
        consolePrintf("Tiedostoa %s ei löydy tiedostojärjestelmän hakemistosta\n"_cp, fileName.c_str());
        consolePrintf("%s! Karvelo 2.xx ei siis pysty näyttämään eikä lataamaan tätä\n"_cp,
                      gConvert.containerName.c_str());
        consolePrint("tiedostoa. Haluatko silti konvertoida tämän tiedoston Karvelo 3 -muotoon?\n"_cp);
        consolePrint("(K/E/0) ");
    } else {
        consolePrintf("Konvertoidaanko tiedosto %s? (K/E/0) "_cp, fileName.c_str());
    }
    // The reprompt repeats only the short choice, not the long explanation above, and readAnswer
    // does not return 0 here.
    return readAnswer("KE0", "? (K/E/0) ", '0');
}

// A failure is counted and the run goes on with the next file; converterExitStatus turns the count
// into the exit status.
void convertOne(const std::string& path, const std::string& longName) {
    if (!convertOldLogFile(path, longName)) ++gConvert.failedConversions;
}
}  // namespace

char readAnswer(const char* accepted, const char* reprompt, char onEnd) {
    for (bool first = true;; first = false) {
        // The caller has already printed the question, so the first pass prints nothing.
        if (!first && reprompt) {
            consolePrint(reprompt);
        }
        std::string line;
        if (!readAnswerLine(line)) {
            gConvert.inputEnded = true;
            consolePrint("\n");
            return onEnd;
        }
        // Only the first character counts, so "kyllä" answers 'K'. An empty line becomes 0 and
        // must be ruled out before strchr, which would find the string's terminating NUL and
        // accept it.
        char c = line.empty() ? 0 : upperAscii(line[0]);
        if (c && std::strchr(accepted, c)) return c;
        if (!reprompt) return 0;  // the caller repeats its whole question
    }
}

void convertContainer(const std::string& name, bool askEach) {
    // A failed read leaves entryCount at 0, so findContainerEntry finds nothing and each file
    // below is asked about as unlisted, even without askEach.
    bool directoryRead = readContainerDirectory(name);
    if (!directoryRead) {
        consolePrintf("Tiedostojärjestelmän %s hakemiston lataus ei onnistu! Karvelo 2.xx ei\n"_cp, name.c_str());
        consolePrint("siis pysty näyttämään eikä lataamaan tässä tiedostojärjestelmässä olevia\n"_cp);
        consolePrint("tiedostoja. Pitkien tiedostonimien lukeminen ei onnistu.\n\n"_cp);
    }
    std::string directory = containerDirectory(name);
    // The file list is built once before the first pass, so files written by the conversions do
    // not change the walk.
    for (const std::string& fileName : oldLogFiles(name)) {
        const ContainerEntry* entry = findContainerEntry(fileName);
        // Stands when askEach is false: a listed file is then converted without a question.
        char answer = 'K';
        if (entry) {
            if (askEach) answer = askListedFile(*entry, fileName);
            // An entry without a long name is named like an unlisted file,
            // never as an empty log name.
            std::string longName = entry->longName[0] ? entry->longName : unlistedLogName(fileName);
            if (answer == 'K') convertOne(directory + fileName, longName);
        } else {
            answer = askUnlistedFile(fileName, directoryRead);
            if (answer == 'K') convertOne(directory + fileName, unlistedLogName(fileName));
        }
        // '0' leaves only this container; runKarvconv goes on to the next one unless the input has
        // ended.
        if (answer == '0' || gConvert.inputEnded) return;
    }
}

// Files the operator declined are not failures and leave the status at 0.
int converterExitStatus() { return gConvert.failedConversions == 0 ? 0 : 1; }

int runKarvconv(int argc, char** argv) {
    // Comes before anything else so that answers have a stream to come from and no earlier
    // failures count.
    resetConvertState();
    KarvconvCommandLine options = parseKarvconvCommandLine(argc, argv);
    if (options.showHelp || options.showVersion) {
        // Help wins when both options are given.
        options.showHelp ? printKarvconvHelp() : printKarvconvVersion();
        return 0;
    }
    printKarvconvBanner();

    std::vector<std::string> names;
    for (const std::string& container : options.containers) names.push_back(utf8ToCp437(container));
    if (names.empty()) names.push_back("LOGS");

    for (const std::string& argument : names) {
        std::string name = upperCaseContainerName(argument);
        consolePrintf("\nLuetaan tiedostojärjestelmää \"%s\"..."_cp, name.c_str());
        int count = countOldLogFiles(name);
        consolePrintf("\nLöydetty %d tiedostoa.\n"_cp, count);
        // A container without old log files gets no menu and does not affect the exit status.
        if (count == 0) continue;

        for (const char* line : CONTAINER_MENU) consolePrint(line);
        consolePrint("? (1,2,3,0) ");
        char choice = readAnswer("1230", "? (1,2,3,0) ", '0');
        // '0' ends the program at once; the status still tells whether every
        // conversion made so far succeeded.
        if (choice == '0') return converterExitStatus();
        // Choice '3' does nothing here and moves on to the next container.
        if (choice == '1' || choice == '2') convertContainer(name, choice == '2');
        // Stops before another menu is printed that nobody can answer.
        if (gConvert.inputEnded) break;
    }
    return converterExitStatus();
}
