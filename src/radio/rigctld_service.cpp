// SPDX-License-Identifier: GPL-3.0-or-later
// Polling and connection news of rigctld on the program thread.
#include "radio/rigctld_service.h"

#include "platform/program_clock.h"
#include "radio/rigctld.h"
#include "ui/status_message.h"

namespace {
constexpr uint64_t POLL_EARLY_MS = 100;  // a turn this much early still counts as a second

// What the message row says of rigctld, so that good news clears only its own.
enum Shown { SHOWN_NOTHING, SHOWN_CONNECTION, SHOWN_TUNE };

struct ServiceState {
    bool asked = false;
    uint64_t lastAskMs = 0;
    Shown shown = SHOWN_NOTHING;
};
ServiceState service;

std::string failureText(const char* what, int code) {
    if (code == 0) return std::string(what) + " ei onnistunut: ei vastausta";
    return std::string(what) + " ei onnistunut (RPRT " + std::to_string(code) + ")";
}

void show(const std::string& text, Shown kind) {
    showStatusMessage(text.c_str());
    service.shown = kind;
}

void clearShown(Shown kind) {
    if (service.shown != kind) return;
    showStatusMessage("");
    service.shown = SHOWN_NOTHING;
}

// Later news says more: a loss outranks a failed tune in the same turn.
void sayNews(const RigctldNews& news, const NetAddress& address) {
    if (news.flags & RIGCTLD_NEWS_TUNED) clearShown(SHOWN_TUNE);
    if (news.flags & RIGCTLD_NEWS_TUNE_FAILED) show(rigctldTuneFailedText(news.tuneCode), SHOWN_TUNE);
    if (news.flags & RIGCTLD_NEWS_PTT_FAILED) show(rigctldPttFailedText(news.pttCode), SHOWN_TUNE);
    if (news.flags & RIGCTLD_NEWS_BACK) clearShown(SHOWN_CONNECTION);
    if (news.flags & RIGCTLD_NEWS_UNREACHED) show(rigctldUnreachedText(address), SHOWN_CONNECTION);
    if ((news.flags & RIGCTLD_NEWS_LOST) && !(news.flags & RIGCTLD_NEWS_BACK))
        show(rigctldLostText(address), SHOWN_CONNECTION);
}
}  // namespace

std::string rigctldStartFailureText(const NetAddress& address) {
    // The error box holds 46 characters a line: the address gets a line of its own.
    return "Radion ohjaus: yhteys osoitteeseen\n" + formatNetAddress(address) + " ei onnistu";
}

std::string rigctldLostText(const NetAddress& address) {
    return "Radion ohjaus: yhteys " + formatNetAddress(address) + " katkesi";
}

std::string rigctldUnreachedText(const NetAddress& address) {
    return "Radion ohjaus: yhteys " + formatNetAddress(address) + " ei onnistu";
}

std::string rigctldTuneFailedText(int code) { return failureText("Radion viritys", code); }
std::string rigctldPttFailedText(int code) { return failureText("Radion PTT", code); }

void rigctldWaitTurn(const NetAddress& address) {
    RigctldNews news = takeRigctldNews();
    if (news.flags != 0) sayNews(news, address);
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
