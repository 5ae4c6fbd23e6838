// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <iostream>

#include "convert/convert_dialogue.h"
#include "convert/convert_test_support.h"

using namespace convert_test;

namespace {
// Runs the whole converter on scripted answers and checks what it prints, its exit status and the
// files it leaves. makeLogs lays out a container, and run feeds the answers through std::cin and
// captures the output. An answer string starts with the menu choice, followed by the replies in
// the order of the questions. The single-question reader, readAnswer, is also tested by itself,
// with its input set through gConvert.
class ConvertDialogue : public ConvertDirTest {
protected:
    // Runs the program over args with the given answers on standard input
    // (runKarvconv resets its state, which reads std::cin); returns its output.
    std::string run(std::vector<const char*> args, const std::string& answers, int& status) {
        // The casts only satisfy the char** parameter. The pointers lead to string literals, so
        // the program must not write through them.
        std::vector<char*> argv{const_cast<char*>("karvconv")};
        for (const char* a : args) argv.push_back(const_cast<char*>(a));
        std::istringstream in(answers);
        std::streambuf* saved = std::cin.rdbuf(in.rdbuf());
        testing::internal::CaptureStdout();
        status = runKarvconv(static_cast<int>(argv.size()), argv.data());
        std::string out = testing::internal::GetCapturedStdout();
        // The old buffer has to be back before the local stream is destroyed, or std::cin would be
        // left reading from a dead buffer.
        std::cin.rdbuf(saved);
        return out;
    }

    // LOGS.FS listing LOGS.000 and LOGS.001; LOGS.002 unlisted.
    void makeLogs() {
        std::vector<uint8_t> fs = entryBytes("Syysottelu 12.9.1992", "LOGS.000");
        append(fs, entryBytes("SM CW-osakilpailu 1993", "LOGS.001"));
        writeBytes("LOGS.FS", fs);
        writeBytes("LOGS.000", oldBody(560 + 37, 1));
        writeBytes("LOGS.001", oldBody(560 + 74, 2));
        writeBytes("LOGS.002", oldBody(560, 3));
    }
};
size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after the last hit, so overlapping hits would count too:
    // "aa" occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(ReadAnswer, TakesTheFirstCharacterInUpperCase) {
    struct Case {
        const char* input;
        char answer;
        bool ended;
    } cases[] = {
        {"k\n", 'K', false}, {"Kyllä\n", 'K', false}, {"\n\nx\ne\n", 'E', false},
        {"0\r\n", '0', false}, {"", '0', true}, {"\nq\n", '0', true},
    };
    // For "\n\nx\ne\n" the empty lines and the x, which is not among K, E and 0, are passed over
    // and e is returned as E. For "\nq\n" the input runs out after the refused q, so the default
    // '0' comes back and inputEnded is set.
    for (const Case& c : cases) {
        resetConvertState();
        std::istringstream in(c.input);
        gConvert.input = &in;
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.answer, readAnswer("KE0", "? (K/E/0) ", '0')) << c.input;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.ended, gConvert.inputEnded) << c.input;
    }
    // gConvert.input still points at the last loop's stream, which no longer exists; the reset
    // drops that pointer before another test runs.
    resetConvertState();
}

TEST_F(ConvertDialogue, AskEachTakesKEAndZero) {
    makeLogs();
    int status = -1;
    // LOGS.000: empty line, then "k"; LOGS.001: E; LOGS.002 (unlisted): x, then 0.
    std::string out = run({}, "2\n\nk\nE\nx\n0\n", status);
    EXPECT_EQ(0, status);
    // Asked twice, because the empty line is no answer and repeats the question.
    EXPECT_EQ(2u, countOf(out, "Konvertoidaanko \"Syysottelu 12.9.1992\" (LOGS.000)? (K/E/0) "));
    EXPECT_EQ(1u, countOf(out, "Konvertoidaanko \"SM CW-osakilpailu 1993\" (LOGS.001)? (K/E/0) "));
    EXPECT_NE(std::string::npos,
              out.find("Tiedostoa LOGS.002 ei löydy tiedostojärjestelmän hakemistosta\n"
                       "LOGS! Karvelo 2.xx ei siis pysty näyttämään eikä lataamaan tätä\n"
                       "tiedostoa. Haluatko silti konvertoida tämän tiedoston Karvelo 3 -muotoon?\n"
                       "(K/E/0) ? (K/E/0) "));
    // Only the K produced a file. E skipped LOGS.001, and the 0 left LOGS.002 unconverted.
    EXPECT_EQ((std::vector<std::string>{"LOGS.000", "LOGS.001", "LOGS.002", "LOGS.FS", "Syyso92.KVL"}), files());
}

TEST_F(ConvertDialogue, AllFilesStillAsksAboutTheUnlistedOne) {
    makeLogs();
    int status = -1;
    // The container name is given in small letters, yet the output below shows it in capitals. The
    // K answers the one question left, about LOGS.002.
    std::string out = run({"logs"}, "1\nK\n", status);
    EXPECT_EQ(0, status);
    EXPECT_NE(std::string::npos, out.find("Luetaan tiedostojärjestelmää \"LOGS\"...\nLöydetty 3 tiedostoa.\n"));
    EXPECT_EQ(std::string::npos, out.find("Konvertoidaanko \""));
    // The unlisted file has no long name, so its new name LOGS_02 is built from the container name
    // and its number.
    EXPECT_EQ((std::vector<std::string>{"LOGS.000", "LOGS.001", "LOGS.002", "LOGS.FS", "LOGS_02.KVL",
                                        "SM_CW93.KVL", "Syyso92.KVL"}),
              files());
}

TEST_F(ConvertDialogue, DamagedDirectoryOffersEachFile) {
    makeLogs();
    std::vector<uint8_t> fs = entryBytes("Syysottelu 12.9.1992", "LOGS.000");
    // Byte 7 lies in the long name, so reading fails with number 20 and no entry is known. Each
    // file is then asked about by its file name alone.
    fs[7] = 0xFF;
    writeBytes("LOGS.FS", fs);
    int status = -1;
    std::string out = run({}, "1\nE\nK\nE\n", status);
    EXPECT_EQ(0, status);
    EXPECT_NE(std::string::npos, out.find("(virhe nro 20)"));
    EXPECT_NE(std::string::npos, out.find("Tiedostojärjestelmän LOGS hakemiston lataus ei onnistu! Karvelo 2.xx ei\n"));
    EXPECT_EQ(1u, countOf(out, "Konvertoidaanko tiedosto LOGS.001? (K/E/0) "));
    // The answers were E, K, E, so only LOGS.001 is converted, and without its long name it
    // becomes LOGS_01.
    EXPECT_EQ((std::vector<std::string>{"LOGS.000", "LOGS.001", "LOGS.002", "LOGS.FS", "LOGS_01.KVL"}), files());
}

TEST_F(ConvertDialogue, FailedConversionGivesStatusOneEvenAfterMenuZero) {
    makeLogs();
    writeBytes("Syyso92.KVL", {1});
    // With the plain name and its variants A to Z all taken, no name is left for LOGS.000 and its
    // conversion must fail.
    for (char c = 'A'; c <= 'Z'; ++c) writeBytes(std::string("Syyso92") + c + ".KVL", {1});
    int status = -1;
    std::string out = run({"LOGS", "LOGS"}, "2\nK\n0\n0\n", status);
    EXPECT_NE(std::string::npos, out.find("DOS-nimen määrittäminen ei onnistunut!"));
    // The zeros that follow end the run normally, but they must not clear the earlier failure.
    EXPECT_EQ(1, status);
}

TEST_F(ConvertDialogue, EndOfInputStopsCleanly) {
    makeLogs();
    int status = -1;
    std::string out = run({"LOGS", "LOGS"}, "2\n", status);
    EXPECT_EQ(0, status);
    // Input ends at the first file's question, which then counts as 0. The menu is shown once
    // although two containers were given, so the second is not started.
    EXPECT_EQ(1u, countOf(out, "? (1,2,3,0) "));
    // LOGS.FS and the three old files: nothing was converted.
    EXPECT_EQ(4u, files().size());
}
