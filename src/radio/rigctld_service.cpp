// SPDX-License-Identifier: GPL-3.0-or-later
// Polling and connection news of rigctld on the program thread.
#include "radio/rigctld_service.h"

#include "platform/program_clock.h"
#include "radio/rigctld.h"
#include "ui/status_message.h"

namespace {
constexpr uint64_t POLL_EARLY_MS = 100;  // a turn this much early still counts as a second
struct ServiceState {
    bool asked = false;
    uint64_t lastAskMs = 0;
    bool lostShown = false;
};
ServiceState service;
}  // namespace

std::string rigctldStartFailureText(const NetAddress& address) {
    // The error box holds 46 characters a line: the address gets a line of its own.
    return "Radion ohjaus: yhteys osoitteeseen\n" + formatNetAddress(address) + " ei onnistu";
}

std::string rigctldLostText(const NetAddress& address) {
    return "Radion ohjaus: yhteys " + formatNetAddress(address) + " katkesi";
}

void rigctldWaitTurn(const NetAddress& address) {
    switch (takeRigctldEvent()) {
        case RIGCTLD_LOST:
            if (!service.lostShown) showStatusMessage(rigctldLostText(address).c_str());
            service.lostShown = true;
            break;
        case RIGCTLD_BACK:
            if (service.lostShown) showStatusMessage("");
            service.lostShown = false;
            break;
        default: break;
    }
    uint64_t now = monotonicMs();
    // The idle wait wakes on the clock's seconds, a few milliseconds either
    // way: a turn a little under the period still asks.
    if (service.asked && now - service.lastAskMs < RIGCTLD_POLL_MS - POLL_EARLY_MS) return;
    if (rigctldRequestFrequency()) {
        service.asked = true;
        service.lastAskMs = now;
    }
}

void resetRigctldService() { service = ServiceState{}; }
