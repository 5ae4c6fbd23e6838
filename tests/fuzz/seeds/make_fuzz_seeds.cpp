// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the fuzz targets: one directory per target under
// the directory given, each with a few valid inputs made by the program's own
// writers (log, FastSave, config, rule and OHC files, CI-V frames) or in the
// form its readers take (radio file, container directory, key bytes). Every
// seed is read back by the program's reader first, so a seed that stopped
// being valid fails here. Run by `make fuzz-seeds`; the output is committed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check/cabrillo_reader.h"
#include "convert/container_directory.h"
#include "files/fast_save.h"
#include "files/log_file.h"
#include "files/ohc_database.h"
#include "model/amateur_bands.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/qso_record.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "print/export_cabrillo_adif.h"
#include "radio/civ_frame.h"
#include "radio/rigctld_protocol.h"
#include "radio/radio.h"
#include "rules/rule_file.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "voice/voice_file.h"
#include "voice/wav_file.h"

namespace {
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Holds an absolute path. main sets it before it changes to the scratch directory, and seed()
// builds its output paths from it afterwards.
fs::path corpus;
// Set by check() and never cleared again, so one failure anywhere decides the exit status while
// the remaining seeds are still made and checked.
bool failed = false;

// Reports and carries on: the caller goes on after a failure, so one run can list several broken
// seeds.
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", what);
    failed = true;
}

// Creates the target's directory when it is missing and replaces a seed of the same name. Old
// seeds under other names stay, so renaming a seed leaves its former file behind.
void seed(const char* target, const char* name, const Bytes& data) {
    fs::create_directories(corpus / target);
    std::ofstream out(corpus / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    check(out.good(), name);
}

// Takes the length from the string, so no terminating zero gets into the seed.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A file that can't be opened gives an empty result and no error here; the caller's check of the
// size or the reload has to notice it.
Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Clears the whole field first, so no stale bytes follow the text in a saved file, then copies at
// most size - 1 bytes so that a zero always remains. With a size of 6, "KALLE" fits exactly: five
// letters and the zero. Longer values are cut silently.
void copyText(char* field, size_t size, const char* value) {
    std::memset(field, 0, size);
    std::memcpy(field, value, strnlen(value, size - 1));
}

// The time is in minutes from midnight, so 600 is 10:00. Fields that are not set here, such as
// groupSent, stay zero from the memset, which also keeps the seeds the same from run to run.
QsoRecord contact(int minutes, const char* call, int numberSent, int numberRcvd, const char* groupRcvd,
                  int band) {
    QsoRecord r;
    std::memset(&r, 0, sizeof r);
    r.time = static_cast<uint16_t>(minutes);
    copyText(r.call, sizeof r.call, call);
    r.rstSent = 599;
    r.numberSent = static_cast<int16_t>(numberSent);
    r.rstRcvd = 599;
    r.numberRcvd = static_cast<int16_t>(numberRcvd);
    copyText(r.groupRcvd, sizeof r.groupRcvd, groupRcvd);
    r.mark = ' ';
    r.band = static_cast<int16_t>(band);
    return r;
}

// The log, rules, settings and file state are globals that the program's writers and readers
// share. A seed made through them starts from here, so nothing carries over from the seed before
// it.
void freshState() {
    // Has to leave room for the largest log seed, 60 contacts. The log file target uses 50 for its
    // own log, and the gap between the two is what makes that seed too big there.
    resetLog(100);
    resetRules();
    resetSettings();
    resetDialogs();
    resetLogFileState();
    resetFastSave();
    resetVideo();
    resetScreen();
    useTestKeys(true);
}

// A log of the given contest as saveLog writes it.
Bytes savedLog(int contest, const std::vector<QsoRecord>& contacts, const char* group) {
    freshState();
    gRules.selectedContest = contest;
    for (auto& g : gLog.ownGroups) copyText(g, sizeof g, group);
    copyText(gUserInfo.ownCall, sizeof gUserInfo.ownCall, "OH2XYZ");
    // A hex escape runs on until the first character that is not a hex digit. Here l and i end it;
    // a letter from a to f straight after the escape would be swallowed into it.
    copyText(gUserInfo.operatorName, sizeof gUserInfo.operatorName, "Matti Meik\x84l\x84inen");
    gUserInfo.powerWatts = 100;
    gLog.contestDay = 12;
    gLog.contestMonth = 9;
    // Counted from 1900: 92 goes with the 1992 in the log's name below.
    gLog.contestYear = 92;
    gLog.contestMode = 0;
    gLog.ownNumber = 123;
    // The contacts are written straight into the store through the reference recordAt gives, so
    // the count has to be set by hand afterwards.
    for (size_t i = 0; i < contacts.size(); ++i) recordAt(static_cast<int>(i)) = contacts[i];
    gLog.count = static_cast<int>(contacts.size());
    gLog.lastRowWaiting = false;
    // A relative name, so the save lands in the scratch directory that main has made current.
    std::snprintf(gLogFile.currentFilePath, sizeof gLogFile.currentFilePath, "SEED.KVL");
    std::snprintf(gLogFile.currentLogName, sizeof gLogFile.currentLogName, "Kisa 12.9.1992");
    gLog.logModified = true;
    check(saveLog(true), "saveLog");
    Bytes data = readFile("SEED.KVL");
    // Wipes the state that was just saved, so the load has to succeed from the file's contents and
    // not from what is still in memory.
    freshState();
    check(loadLog("SEED.KVL"), "the saved log loads");
    std::remove("SEED.KVL");
    return data;
}

// Makes varied but repeatable contacts three minutes apart. The calls repeat after six, odd
// indexes get a group and even ones an empty one, and each third contact is on 40 instead of 80.
// Index 0 gives numbers 1 and 10, no group, band 40; index 1 gives 2 and 17, KALLE, band 80.
std::vector<QsoRecord> someContacts(int first, int count) {
    static const char* const calls[] = {"OH2ABC", "OH3XYZ", "OH6QQ", "OH1AA", "OH5\x8E\x99", "OH0W"};
    std::vector<QsoRecord> out;
    for (int i = 0; i < count; ++i)
        out.push_back(contact(first + 3 * i, calls[i % 6], i + 1, 10 + 7 * i, i % 2 ? "KALLE" : "",
                              i % 3 ? 80 : 40));
    return out;
}

// The number in a seed's name is its count of contacts. Contest 2 exchanges a number and a group,
// so its log gets an own group; contest 0 exchanges the number alone and gets an empty one.
void logSeeds() {
    seed("fuzz_log_file", "viitoset_3.kvl", savedLog(2, someContacts(600, 3), "KALLE"));
    seed("fuzz_log_file", "kunta_12.kvl", savedLog(0, someContacts(840, 12), ""));
    // More contacts than the fuzz target's log holds: the save is refused.
    seed("fuzz_log_file", "kunta_60.kvl", savedLog(0, someContacts(600, 60), ""));
}

// $KARVELO.TMP as fastSave writes it. The target takes the first byte also
// as the answer to the recovery question: the first contact's time makes it
// 'K' (yes) in one seed and 'E' (no) in the other.
Bytes fastSaved(int firstMinutes, int count) {
    freshState();
    offerRecovery();  // no file yet: FastSave starts on a new one
    std::vector<QsoRecord> contacts = someContacts(firstMinutes, count);
    for (size_t i = 0; i < contacts.size(); ++i) recordAt(static_cast<int>(i)) = contacts[i];
    gLog.count = count;
    gLog.lastRowWaiting = false;
    fastSave();
    // Has to come before closeFastSave, which deletes the file.
    Bytes data = readFile(FAST_SAVE_FILE_NAME);
    // The file is bare records with no header. That is also why its first byte belongs to the
    // first contact's time, on which the answer to the recovery question depends.
    check(data.size() == static_cast<size_t>(count) * QSO_RECORD_SIZE, "fastSave wrote every contact");
    closeFastSave();  // removes the file
    return data;
}

void fastSaveSeeds() {
    // The low byte of the time is stored first. 2 * 256 + 'K' is 587, or 09:47, and its low byte
    // is 75, the code of 'K'; with 'E' it is 581, or 09:41. The 2 in the high byte keeps both
    // within a day.
    seed("fuzz_fast_save", "yes_4.tmp", fastSaved(2 * 256 + 'K', 4));
    seed("fuzz_fast_save", "no_2.tmp", fastSaved(2 * 256 + 'E', 2));
}

// The memset matters because the whole of info is encoded, including the fields not filled in
// here. The decoded copy is thrown away: the check is that the reader accepts the bytes, not that
// the values come back equal.
Bytes config(const Settings& settings) {
    Bytes out(CONFIG_FILE_SIZE);
    UserInfo info;
    std::memset(&info, 0, sizeof info);
    copyText(info.ownCall, sizeof info.ownCall, "OH2XYZ");
    copyText(info.operatorName, sizeof info.operatorName, "Matti");
    info.powerWatts = 100;
    encodeConfigFile(info, settings, out.data());
    UserInfo back;
    Settings again = defaultSettings();
    int error = 0;
    check(decodeConfigFile(out.data(), static_cast<int>(out.size()), back, again, error), "config decodes");
    return out;
}

void configSeeds() {
    seed("fuzz_config_file", "default.cfg", config(defaultSettings()));
    Settings s = defaultSettings();
    // 1 is the highest scheme the config target lets through after checkSettings.
    s.colourScheme = 1;
    s.cwOutput = 1;
    s.cwSpeed = 200;
    seed("fuzz_config_file", "changed.cfg", config(s));
}

void ruleSeeds() {
    Bytes all(RULE_FILE_BUILTIN_BYTES);
    encodeBuiltinRuleFile(all.data());
    static RulesTable table;
    check(decodeRuleFile(all.data(), all.size(), table) == 0, "rule file decodes");
    seed("fuzz_rule_file", "general.rul", all);
    // Cuts the full file after CONTEST_RULES_SIZE bytes, the room encodeContestRules needs for one
    // contest.
    seed("fuzz_rule_file", "one_contest.rul", Bytes(all.begin(), all.begin() + CONTEST_RULES_SIZE));
}

void ohcSeeds() {
    const OhcEntry entries[] = {{"OH2ABC", 91, 1}, {"OH3XYZ", 45, 3}, {"OH6QQ", 0, 255}, {"OH1AA", 999, 12}};
    std::string file;
    for (const OhcEntry& e : entries) {
        char line[40];
        formatOhcLine(e, line, sizeof line);
        // Nothing is put between the lines, so the line ends have to come from formatOhcLine.
        file += line;
    }
    static OhcState db;
    OhcDecodeReport report;
    Bytes data = text(file);
    // The 4 is the number of entries above and has to change with them.
    check(decodeOhcText(data.data(), data.size(), db.ohcDatabase, 0, OHC_MAX_ENTRIES, report) == 4,
          "OHC lines decode");
    seed("fuzz_ohc_database", "database.ohc", data);
}

void radioSeeds() {
    // Between them the texts vary what the reader must cope with: upper and lower case, both kinds
    // of line end, comment and blank lines, a radio switched off, and a host given as a name or as
    // a bracketed IPv6 address.
    const char* const files[][2] = {
        {"icom.rad", "; radio\r\nICOM\r\n1,9600\r\n4\r\n0\r\n1\r\n"},
        {"icom_read.rad", "icom\n2,1200\n72\n1\n1\n"},
        {"off.rad", "; no radio\r\n\r\nNONE\r\n"},
        {"rigctld.rad", "; Hamlib\r\nRIGCTLD\r\nlocalhost:4532\r\n0\r\n1\r\n1\r\n"},
        {"rigctld_v6.rad", "rigctld\n[::1]:4533\n0\n0\n1\n"},
    };
    for (const auto& f : files) {
        RadioConfig config{};
        std::string message;
        Bytes data = text(f[1]);
        check(decodeRadioFile(data.data(), data.size(), config, message), f[0]);
        seed("fuzz_radio_file", f[0], data);
    }
}

// WAV files as the recorder writes them, and KARVELO.VOI texts.
void wavSeeds() {
    const PcmFormat formats[] = {{8000, 1, 16}, {22050, 2, 8}, {16000, 1, 16}};
    const char* names[] = {"mono16.wav", "stereo8.wav", "recorded.wav"};
    // The 3 covers both arrays, which are matched by index.
    for (int i = 0; i < 3; ++i) {
        Bytes frames(static_cast<size_t>(pcmFrameBytes(formats[i])) * 40);
        // The product wraps to a byte, so byte 7 of the first file is 259 - 256 = 3. As 37 is odd,
        // no value repeats within 256 bytes, and adding i makes the three files differ.
        for (size_t b = 0; b < frames.size(); ++b) frames[b] = static_cast<uint8_t>(b * 37 + i);
        Bytes file = encodeWav(formats[i], frames.data(), frames.size());
        WavSound sound;
        check(decodeWav(file.data(), file.size(), sound) == WAV_OK, names[i]);
        seed("fuzz_wav_file", names[i], file);
    }
    // These go to the WAV target because it hands the same input to decodeVoiceFile as well. The
    // second text stops a line earlier than the first, and the reader has to accept both.
    const char* voi[][2] = {
        {"voi_rts.txt", "; voice\nplughw:1\nRTS 2\n150\ndefault\n"},
        {"voi_rigctld.txt", "default\r\nRIGCTLD\r\n0\r\n"},
    };
    for (const auto& f : voi) {
        VoiceConfig config{};
        std::string message;
        Bytes data = text(f[1]);
        check(decodeVoiceFile(data.data(), data.size(), config, message), f[0]);
        seed("fuzz_wav_file", f[0], data);
    }
}

// An entry is 96 bytes with the long name at 0 and the file name at 32. The copies are not
// bounded: a long name may have at most 31 characters if a zero is to remain before the file name,
// and a file name must fit in the 64 bytes left.
Bytes directoryEntry(const char* longName, const char* fileName) {
    Bytes e(96, 0);
    std::memcpy(e.data(), longName, std::strlen(longName));
    std::memcpy(e.data() + 32, fileName, std::strlen(fileName));
    return e;
}

void containerSeeds() {
    // The target takes 1 + byte % MAX_CONTAINER_ENTRIES as its table size, so
    // MAX_CONTAINER_ENTRIES - 1 gives the largest one.
    Bytes data{static_cast<uint8_t>(MAX_CONTAINER_ENTRIES - 1)};  // the whole table
    for (const Bytes& e : {directoryEntry("Syysottelu 12.9.1992", "LOGS.000"),
                           directoryEntry("Kev\x84tkisa 1993", "LOGS.001"), directoryEntry("Kisa", "LOGS.002")})
        data.insert(data.end(), e.begin(), e.end());
    ContainerEntry entries[MAX_CONTAINER_ENTRIES];
    // Skips the table size byte as the target does: of the 289 bytes, the 288 of the three entries
    // are parsed.
    DirectoryParse p = parseContainerDirectory(data.data() + 1, data.size() - 1, entries, MAX_CONTAINER_ENTRIES);
    check(p.error == 0 && p.count == 3, "container directory parses");
    seed("fuzz_container_directory", "logs.fs", data);
}

// The radio's frequency report: the program's tune frame turned round (from
// the radio to the controller, command 0 or the read reply 3).
Bytes radioReport(uint8_t address, uint32_t hz, uint8_t command) {
    uint8_t frame[CIV_MAX_FRAME];
    int n = civTuneFrame(address, hz, frame);
    // Destination, sender and command are bytes 2 to 4, after the two preamble bytes. The
    // frequency and the end mark behind them stay as civTuneFrame built them.
    frame[2] = CIV_CONTROLLER;
    frame[3] = address;
    frame[4] = command;
    return Bytes(frame, frame + n);
}

void civSeeds() {
    struct Case {
        const char* name;
        uint8_t address;
        std::vector<uint32_t> hz;
    };
    const Case cases[] = {
        {"ic735_80_40.civ", CIV_OLD_RADIO_ADDRESS, {3550000, 7010000}},
        {"address_72.civ", 72, {3700000, 14025000, 28500000}},
        // Bands beyond the five the radio is tuned to: 160 m, 6 m, 2 m, 70 cm.
        {"topband_vhf.civ", 72, {1830000, 50150000, 144300000, 432200000}},
    };
    for (const Case& c : cases) {
        Bytes data{c.address, 1};  // the address, one tick between bytes
        // The first frame of a seed is the radio's own report and the later ones are read replies,
        // so each file exercises both commands.
        uint8_t command = CIV_CMD_OWN_REPORT;
        for (uint32_t hz : c.hz) {
            Bytes f = radioReport(c.address, hz, command);
            data.insert(data.end(), f.begin(), f.end());
            command = CIV_CMD_READ_FREQUENCY;
        }
        CivParser parser;
        resetCivParser(parser);
        int frames = 0;
        uint32_t tick = 0;
        // Starts at 2 because the first two bytes are the target's parameters and not radio
        // traffic.
        for (size_t i = 2; i < data.size(); ++i) {
            uint64_t hz = 0;
            // Adds 1 when a byte completes a frame whose frequency lies in a known band. hz is
            // looked at after civFeedByte has returned true, and the tick advances for each byte
            // either way.
            frames += civFeedByte(parser, data[i], c.address, tick++, hz) && bandOfFrequency(hz) != 0;
        }
        check(frames == static_cast<int>(c.hz.size()), c.name);
        seed("fuzz_civ_parser", c.name, data);
    }
}

// What rigctld sends back: frequency lines, reports and other lines.
void rigctldSeeds() {
    const char* const replies[][2] = {
        {"frequencies.txt", "3510000\n7030000\n14025000\n"},
        {"tune_and_read.txt", "RPRT 0\n7010000\n"},
        {"errors.txt", "RPRT -1\nRPRT -11\nFrequency: 3550000\n"},
        {"topband_vhf.txt", "1830000\n50150000\n144300000\n1296200000\n"},
    };
    for (const auto& r : replies) {
        Bytes data = text(r[1]);
        RigLineReader reader;
        resetRigLineReader(reader);
        int lines = 0;
        for (uint8_t b : data) {
            if (!rigFeedByte(reader, static_cast<char>(b))) continue;
            lines += parseRigReply(reader.line, static_cast<size_t>(reader.length)).kind != RIG_REPLY_OTHER;
        }
        // Two lines that parse as something other than RIG_REPLY_OTHER are enough, so a text may
        // also hold a line the parser passes over. In tune_and_read.txt both lines have to count.
        check(lines >= 2, r[0]);
        seed("fuzz_rigctld_reply", r[0], data);
    }
}

// Chunks of the key decoder target: milliseconds passed, length, bytes.
Bytes keyChunks(const std::vector<std::pair<int, std::string>>& chunks) {
    // The target reads the time with & 63 and the length with % 24, so neither may be larger than
    // 63 and 23. A chunk of 24 bytes would be read as length 0 and its text taken for the next
    // headers. {5, "OH2ABC"} becomes 5, 6 and the six letters.
    Bytes out;
    for (const auto& [ms, bytes] : chunks) {
        out.push_back(static_cast<uint8_t>(ms));
        out.push_back(static_cast<uint8_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

void keySeeds() {
    seed("fuzz_key_decoder", "typing.keys", keyChunks({{5, "OH2ABC"}, {20, "123\r"}, {3, "\t\x7f"}}));
    seed("fuzz_key_decoder", "function_keys.keys",
         keyChunks({{1, "\x1bOP"}, {1, "\x1b[15~"}, {1, "\x1b[[A"}, {1, "\x1b[24~"}, {1, "\x1b[1;3P"}}));
    seed("fuzz_key_decoder", "cursor_keys.keys",
         keyChunks({{2, "\x1b[A\x1b[B"}, {2, "\x1bOC"}, {2, "\x1b[5~\x1b[6;5~"}, {2, "\x1b[H\x1b[F"}}));
    // The chunks with 63 and no text let time pass without input, which is how a lone Esc is told
    // from the start of a sequence; 63 ms is the most one chunk can give.
    seed("fuzz_key_decoder", "alt_and_lone_esc.keys",
         keyChunks({{0, "\x1bx"}, {0, "\x1b"}, {63, ""}, {1, "\x1bh"}, {1, "\x1b\x1b"}, {63, "\x84"}}));
}
}  // namespace

// Cabrillo logs as the program's own export writes them (empty fields as
// "-"), and one of another logger in the older form.
void cabrilloSeeds() {
    for (int contest : {2, 0, 14}) {
        freshState();
        gRules.selectedContest = static_cast<int16_t>(contest);
        copyText(gUserInfo.ownCall, sizeof gUserInfo.ownCall, "OH2XYZ");
        gLog.contestDay = 12;
        gLog.contestMonth = 9;
        // 2026, counted from 1900 as in savedLog.
        gLog.contestYear = 126;
        std::vector<QsoRecord> contacts = someContacts(23 * 60 + 40, 12);
        for (size_t i = 0; i < contacts.size(); ++i) recordAt(static_cast<int>(i)) = contacts[i];
        gLog.count = static_cast<int>(contacts.size());
        gLog.lastRowWaiting = false;
        UtcExportChoice choice{};
        // Matches the zone of the Cabrillo target, which expects local time to be 180 minutes
        // ahead of UTC: the first contact, at 23:40, is 20:40 in UTC.
        choice.hoursToSubtract = 3;
        std::snprintf(choice.contestName, sizeof choice.contestName, "%s", currentRules().name);
        // choice carries just the hours and the contest's name; the contacts, date and own call
        // come from the globals filled in above.
        Bytes data = text(cabrilloText(choice));
        CabrilloLog log;
        check(readCabrillo(data.data(), data.size(), log) && log.qsos.size() == contacts.size() && log.problems.empty(),
              "the exported Cabrillo reads back");
        std::string name = "export_" + std::to_string(contest) + ".log";
        seed("fuzz_cabrillo_reader", name.c_str(), data);
    }
    Bytes other = text(
        "START-OF-LOG: 2.0\r\nCALLSIGN: OH5BBB\r\nNAME: Toinen Ohjelma\r\n"
        "QSO:  3512 CW 2026-09-12 0701 OH5BBB        599 001 XYZAB  OH2AAA        599 001 ABCDE 0\r\n"
        "X-QSO:  7012 CW 2026-09-12 0702 OH5BBB      599 002 XYZAB  OH2AAA        599 002 ABCDE\r\n"
        "QSO:    50 CW 2026-09-12 0703 OH5BBB        599 003 XYZAB  OH3CCC        599 - -\r\n"
        "END-OF-LOG:\r\n");
    CabrilloLog log;
    // Two of the three contact lines count, as the X-QSO line is not taken as a contact. Unlike
    // for the exports, the list of problems is not required to be empty.
    check(readCabrillo(other.data(), other.size(), log) && log.qsos.size() == 2, "the other logger's Cabrillo reads");
    seed("fuzz_cabrillo_reader", "other_logger.log", other);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <corpus directory>\n");
        return 2;
    }
    // Has to be resolved before the chdir below. A relative path would otherwise end up inside the
    // scratch directory and be deleted with it at the end.
    corpus = fs::absolute(argv[1]);
    // The file writers work in the current directory: a scratch one.
    char scratch[] = "/tmp/karvelo-seeds-XXXXXX";
    if (!mkdtemp(scratch) || chdir(scratch) != 0) {
        std::perror("make_fuzz_seeds");
        return 1;
    }
    useRecordingSound(true);
    logSeeds();
    fastSaveSeeds();
    configSeeds();
    ruleSeeds();
    ohcSeeds();
    radioSeeds();
    containerSeeds();
    civSeeds();
    rigctldSeeds();
    keySeeds();
    wavSeeds();
    cabrilloSeeds();
    fs::remove_all(scratch);
    // 1 also stands for a scratch directory that could not be set up, and 2 for wrong arguments.
    return failed ? 1 : 0;
}
