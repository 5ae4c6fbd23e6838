// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh working directory per test and builders for old container files.
#pragma once
#include "scratch_directory.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "convert/container_directory.h"
#include "convert/convert_state.h"

namespace convert_test {

// One 96-byte directory entry: the names zero-padded to their fields.
inline std::vector<uint8_t> entryBytes(const std::string& longName, const std::string& fileName) {
    std::vector<uint8_t> e(CONTAINER_ENTRY_SIZE, 0);
    for (size_t i = 0; i < longName.size() && i < 32; ++i) e[i] = static_cast<uint8_t>(longName[i]);
    for (size_t i = 0; i < fileName.size() && i < 64; ++i) e[32 + i] = static_cast<uint8_t>(fileName[i]);
    return e;
}

inline void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// An old log file body: a recognisable pattern of the given length.
inline std::vector<uint8_t> oldBody(size_t size, uint8_t seed) {
    std::vector<uint8_t> b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

// Runs each test in an empty temporary working directory with fresh state.
class ConvertDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvertState();
    }
    void TearDown() override {
        resetConvertState();
    }
    // The regular files of the working directory, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.is_regular_file()) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    ScratchDirectory scratch_;
    const std::string& dir_ = scratch_.path;
};

}  // namespace convert_test
