// SPDX-License-Identifier: GPL-3.0-or-later
// Modal dialogs: error box, yes/no question, save-first question, line input,
// the one-line input dialog, the list picker and the own-group dialog.
#pragma once
#include <cstdint>

inline constexpr int QUESTION_DEFAULT_YES = 0x01;
inline constexpr int QUESTION_ESC_CANCELS = 0x80;
inline constexpr int PICK_CANCELLED = 255;

struct DialogState {
    char lineBuffer[128];
    int16_t lineKeptDefault;
};

extern DialogState gDialogs;

void resetDialogs();

int errorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
int askYesNo(int flags, const char* title, const char* format, ...) __attribute__((format(printf, 3, 4)));
int askSaveFirst();
// Returns lineBuffer, or nullptr on Esc.
const char* readLine(const char* initial, int width);
const char* askLine(const char* initial, const char* title, const char* prompt, int width);
int pickFromList(const char* entries, int count, int stride, const char* title, bool wide);
void askOwnGroups();
// Returns name itself when it has a '.', else a copy with the extension
// appended (valid until the next call); nullptr for nullptr.
const char* withDefaultExtension(const char* name, const char* extension);
