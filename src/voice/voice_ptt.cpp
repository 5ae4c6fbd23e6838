// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_ptt.h"

#include <atomic>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/serial_line.h"
#include "model/settings.h"
#include "radio/radio.h"
#include "radio/rigctld.h"

namespace {
struct PttLine {
    std::atomic<uint8_t> type{PTT_NONE};
    std::atomic<int> fd{-1};  // RTS and DTR
    std::atomic<bool> on{false};
};
PttLine ptt;

// The rigctld connection is stopped only after the voice keyer (exit
// handler), so the player thread may hand it requests.
bool keyLine(bool on) {
    int fd = ptt.fd.load();
    switch (ptt.type.load()) {
        case PTT_RTS: setSerialRts(fd, on); return true;
        case PTT_DTR: setSerialDtr(fd, on); return true;
        case PTT_RIGCTLD: return rigctldSetPtt(on);
        default: return true;
    }
}
}  // namespace

bool openPtt(const VoiceConfig& config, std::string& message) {
    closePtt();
    message.clear();
    if (config.pttType == PTT_RIGCTLD &&
        !(gRadio.config.radioControl && gRadio.config.radioType == RADIO_RIGCTLD)) {
        message = "KARVELO.VOI: RIGCTLD-PTT tarvitsee\nrigctld-radion (KARVELO.RAD)!\nPTT ei ole käytössä."_cp;
        return false;
    }
    if (config.pttType != PTT_RTS && config.pttType != PTT_DTR) {
        ptt.type.store(config.pttType);
        return true;
    }
    // The radio's own line keeps its modem lines (they may power its
    // interface); DTR keys the CW keyer's line already.
    const char* clash = nullptr;
    if (config.pttPort == radioPortInUse())
        clash = "radion";
    else if (config.pttType == PTT_DTR && gSettings.cwOutput == config.pttPort)
        clash = "CW-avaimen";
    if (clash) {
        char text[128];
        std::snprintf(text, sizeof text, "KARVELO.VOI: COM%d on %s käytössä!\nPTT ei ole käytössä."_cp, config.pttPort, clash);
        message = text;
        return false;
    }
    int fd = openSerialLine(config.pttPort, 0);  // keying only: DTR and RTS off
    if (fd < 0) {
        char text[128];
        std::snprintf(text, sizeof text, "PTT:n sarjaporttia ei voi avata:\n%.46s\nPTT ei ole käytössä."_cp,
                      serialLinePath(config.pttPort).c_str());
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

bool setPtt(bool on) {
    if (ptt.on.exchange(on) == on && !on) return true;
    return keyLine(on);
}

bool pttIsOn() { return ptt.on.load(); }

bool pttPending() { return ptt.type.load() == PTT_RIGCTLD && rigctldPttOutcome() == RIG_PTT_PENDING; }

void releasePttAfterCrash() { clearSerialModemLines(ptt.fd.load()); }
