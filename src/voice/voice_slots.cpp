// SPDX-License-Identifier: GPL-3.0-or-later
// The message slots: the keys of the CW messages, and their files.
#include <cstdio>

#include "platform/key_codes.h"
#include "voice/voice_keyer.h"

namespace {
struct SlotKey {
    int key;
    const char* name;
};
// Index = slot, as the CW message templates.
const SlotKey SLOT_KEYS[VOICE_SLOT_COUNT] = {
    {KEY_F1, "F1"},          {KEY_F1 + 1, "F2"},      {KEY_F1 + 2, "F3"},      {KEY_F1 + 3, "F4"},
    {KEY_F1 + 4, "F5"},      {KEY_F1 + 5, "F6"},      {KEY_F1 + 6, "F7"},      {KEY_ALT_F1 + 2, "Alt-F3"},
    {KEY_ALT_F1 + 3, "Alt-F4"}, {KEY_ALT_F1 + 4, "Alt-F5"}, {KEY_ALT_F1 + 5, "Alt-F6"}, {KEY_ALT_F1 + 6, "Alt-F7"},
    {KEY_INS, "INS"},        {'+', "PLUS"},
};
}  // namespace

std::string voiceMessageFile(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "VIESTIT/VIESTI%02d.WAV", slot);
    return name;
}

const char* voiceSlotKeyName(int slot) {
    return slot >= 0 && slot < VOICE_SLOT_COUNT ? SLOT_KEYS[slot].name : "";
}

int voiceSlotOfKey(int key) {
    for (int slot = 0; slot < VOICE_SLOT_COUNT; ++slot)
        if (SLOT_KEYS[slot].key == key) return slot;
    return VOICE_NO_SLOT;
}
