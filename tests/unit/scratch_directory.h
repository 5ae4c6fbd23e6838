// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh empty directory made current for one test, left and removed at the
// end, so tests that write files never meet each other's or the tree's.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct ScratchDirectory {
    std::filesystem::path previous;
    std::string path;
    ScratchDirectory() {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/karvelo-test-XXXXXX";
        path = mkdtemp(pattern);
        std::filesystem::current_path(path);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};
