// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_ptt.h"

#include <atomic>
#include <cstdio>

#include "platform/serial_line.h"

namespace {
struct PttLine {
    std::atomic<uint8_t> type{PTT_NONE};
    std::atomic<int> fd{-1};  // RTS and DTR
    std::atomic<bool> on{false};
};
PttLine ptt;

void keyLine(bool on) {
    int fd = ptt.fd.load();
    switch (ptt.type.load()) {
        case PTT_RTS: setSerialRts(fd, on); break;
        case PTT_DTR: setSerialDtr(fd, on); break;
        default: break;
    }
}
}  // namespace

bool openPtt(const VoiceConfig& config, std::string& message) {
    closePtt();
    message.clear();
    if (config.pttType != PTT_RTS && config.pttType != PTT_DTR) {
        ptt.type.store(config.pttType);
        return true;
    }
    int fd = openSerialLine(config.pttPort, 0);  // keying only: DTR and RTS off
    if (fd < 0) {
        char text[128];
        std::snprintf(text, sizeof text, "PTT:n sarjaporttia ei voi avata: %.60s", serialLinePath(config.pttPort).c_str());
        message = text;
        return false;
    }
    ptt.fd.store(fd);
    ptt.type.store(config.pttType);
    return true;
}

void closePtt() {
    setPtt(false);
    ptt.type.store(PTT_NONE);
    int fd = ptt.fd.exchange(-1);
    closeSerialLine(fd);
}

void setPtt(bool on) {
    if (ptt.on.exchange(on) == on && !on) return;
    keyLine(on);
}

bool pttIsOn() { return ptt.on.load(); }

void releasePttAfterCrash() { clearSerialModemLines(ptt.fd.load()); }
