// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh working directory per test, and small file helpers.
#pragma once
#include "scratch_directory.h"
#include "keys_and_sound.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace files_test {

// Gives the file tests a scratch directory, known program state and small probes for what a call
// left behind. Paths given to the helpers are relative to the test's working directory.
// FilesDirTest supplies only the directory; FilesStateTest adds a reset of the global log,
// settings, dialogs and file state, and records keys and tones. Tests fill the log with
// predictable contacts, run an operation, then inspect file bytes, screen rows and tone counts.
inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened also gives an empty vector, so a test for an empty file must check
// exists() as well.
inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// Runs each test in an empty temporary working directory.
class FilesDirTest : public ::testing::Test {
protected:
    // The names of the working directory, sorted (hidden ones included).
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting lets tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }
    ScratchDirectory scratch_;
    // Must stay declared after scratch_: members are initialised in declaration order, and this
    // one binds to its path.
    const std::string& dir_ = scratch_.path;
};

}  // namespace files_test

#include <cstring>

#include "files/fast_save.h"
#include "files/file_access.h"
#include "files/log_file.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/qso_record.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace files_test {

// A contact with a recognisable call and number.
inline QsoRecord contact(int i) {
    QsoRecord r;
    std::memset(&r, 0, sizeof r);
    r.time = static_cast<uint16_t>(600 + i);
    std::snprintf(r.call, sizeof r.call, "OH%dAB", i % 10);
    // Replaces the terminator after the five characters written above, so contact(13) has the call
    // "OH3ABN". The digit and letter together repeat only every 130 contacts.
    r.call[5] = static_cast<char>('A' + i % 26);
    r.rstSent = 599;
    r.numberSent = static_cast<int16_t>(i + 1);
    std::memcpy(r.groupSent, "ABC  ", 6);
    r.rstRcvd = 599;
    r.numberRcvd = static_cast<int16_t>(100 + i);
    std::memcpy(r.groupRcvd, "XYZ  ", 6);
    r.mark = ' ';
    r.band = 80;
    r.flags = 0x21;
    return r;
}

inline void fillLog(int n) {
    // Sets records, count and the waiting flag only. Save marks and logModified are not assigned
    // here, so a test that depends on them sets them itself.
    for (int i = 0; i < n; ++i) recordAt(i) = contact(i);
    gLog.count = n;
    gLog.lastRowWaiting = false;
}

inline int countTones(int hz) {
    int n = 0;
    for (const ToneEvent& t : recordedTones()) n += t.hz == hz;
    return n;
}
// The error box sounds two 1000 Hz tones.
inline int errorBoxes() { return countTones(1000) / 2; }

// Columns from and to are both included. Zero cells read as spaces and trailing spaces are
// dropped, so an unused row gives "". The bytes are screen codes, hence the _cp literals in
// comparisons.
inline std::string rowText(int row, int from = 0, int to = 79) {
    std::string s;
    for (int x = from; x <= to; ++x) s += static_cast<char>(gVideo.cells[row][x].ch ? gVideo.cells[row][x].ch : ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Fresh program state in an empty working directory, keys and sound recorded.
class FilesStateTest : public FilesDirTest {
protected:
    // Derived fixtures call this first and then make their own settings, which these resets would
    // otherwise undo.
    void SetUp() override {
        FilesDirTest::SetUp();
        resetLog(100);
        resetRules();
        resetSettings();
        resetDialogs();
        resetLogFileState();
        resetFastSave();
        resetFileIo();
        resetVideo();
        resetScreen();
        startTestKeysAndSound();
    }
    // Runs before scratch_ is destroyed, so FastSave lets go of its file while the directory still
    // exists.
    void TearDown() override {
        resetFastSave();
        resetFileIo();
        stopTestKeysAndSound();
        FilesDirTest::TearDown();
    }
};

}  // namespace files_test
