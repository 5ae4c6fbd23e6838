// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a Cabrillo 2.0 or 3.0 log from any logger: its header tags and its
// "QSO:" lines split into fields. The file is recognised by its content (the
// first non-empty line is "START-OF-LOG:"), not by its name.
//
// A QSO line: "QSO:" frequency mode date time own-call sent... call rcvd...
// [transmitter], with as many received fields as sent ones, so the count of
// the fields after the time tells where the worked call stands.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct CabrilloQso {
    int line;  // 1-based line number in the file
    std::string frequency, mode, date, time, ownCall, workedCall;
    std::vector<std::string> sent, received;
};

struct CabrilloProblem {
    int line;
    std::string reason;  // Finnish, UTF-8
};

struct CabrilloLog {
    std::string version;    // of START-OF-LOG:
    std::string callsign;   // CALLSIGN:
    std::string name;       // NAME:, as written (any bytes)
    std::string contest;    // CONTEST:
    std::string claimedScore;
    bool endSeen;           // END-OF-LOG: was met
    std::vector<CabrilloQso> qsos;
    std::vector<CabrilloProblem> problems;  // damaged QSO lines, skipped
};

// True when the bytes are a Cabrillo log (a byte-order mark and blank lines
// before "START-OF-LOG:" are allowed).
bool looksLikeCabrillo(const uint8_t* data, size_t size);

// Reads the whole file. False when it is not a Cabrillo log; otherwise the
// header and the QSO lines that could be split; a line that could not is
// named in problems and left out.
bool readCabrillo(const uint8_t* data, size_t size, CabrilloLog& out);
