// SPDX-License-Identifier: GPL-3.0-or-later
// Radio control: the COM line, the reader thread that stands for the
// receive interrupt, the user tick, and the program side of the CI-V
// exchange (tune, read the band, take a reported band).
#include "radio/radio.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "cw/keyer.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "platform/end_wait.h"
#include "platform/keyboard.h"
#include "platform/program_clock.h"
#include "platform/serial_line.h"
#include "platform/terminal.h"
#include "model/amateur_bands.h"
#include "radio/civ_frame.h"
#include "radio/rigctld.h"
#include "radio/rigctld_service.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

RadioState gRadio;

namespace {
constexpr int SEND_TIMEOUT_MS = 250;   // a line that takes no byte never stops the program
constexpr int READER_POLL_MS = 50;     // how soon the reader sees the stop request
constexpr int HANGUP_PAUSE_MS = 50;    // between polls of a line that hung up
constexpr int REPORT_RING_SIZE = 16;

// Shared between the program thread and the reader thread.
struct RadioLine {
    int fd = -1;                 // set before the reader starts, cleared after it ends
    uint8_t address = 0;         // likewise
    uint64_t startMs = 0;        // likewise
    std::thread reader;
    std::atomic<bool> stop{false};
    std::atomic<uint32_t (*)()> tickSource{nullptr};
    std::mutex lock;
    std::condition_variable arrived;
    // Under lock: the bands of the frequency frames not yet taken (one
    // writer, the reader; one reader, the program), and frequencyArrived.
    int16_t reports[REPORT_RING_SIZE];
    int reportHead = 0;
    int reportCount = 0;
    bool frequencyArrived = false;
    int16_t lastFrameBand = 0;   // a band reported again needs no wake-up
    CivParser parser{};          // the reader's alone
    bool exitCleanupRegistered = false;
};
RadioLine line;

void reportRadioProblem(const std::string& text) {
    // Before the screen is in use a box would not be seen: it waits for the
    // first turn of the key wait.
    if (terminalIsOpen())
        errorBox("%s", text.c_str());
    else
        gRadio.pendingMessage = text;
}

void showPendingMessage() {
    if (gRadio.pendingMessage.empty() || !terminalIsOpen()) return;
    std::string text = gRadio.pendingMessage;
    gRadio.pendingMessage.clear();
    errorBox("%s", text.c_str());
}

// The receive interrupt's work for one complete frequency frame.
void frameArrived(uint64_t hz) {
    int band = bandOfFrequency(hz);
    bool newBand;
    {
        std::lock_guard<std::mutex> guard(line.lock);
        if (line.reportCount == REPORT_RING_SIZE) {  // full: the oldest goes
            line.reportHead = (line.reportHead + 1) % REPORT_RING_SIZE;
            --line.reportCount;
        }
        line.reports[(line.reportHead + line.reportCount) % REPORT_RING_SIZE] = static_cast<int16_t>(band);
        ++line.reportCount;
        line.frequencyArrived = true;
        newBand = band != line.lastFrameBand;
        line.lastFrameBand = static_cast<int16_t>(band);
    }
    line.arrived.notify_all();
    if (band != 0 && newBand) wakeKeyWait();
}

void readerLoop() {
    uint8_t buffer[64];
    while (!line.stop.load()) {
        int event = waitSerialEvent(line.fd, READER_POLL_MS);
        if (event == 0) continue;
        int n = event > 0 ? readSerialBytes(line.fd, buffer, sizeof buffer) : 0;
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(HANGUP_PAUSE_MS));
            continue;
        }
        for (int i = 0; i < n; ++i) {
            uint64_t hz = 0;
            if (civFeedByte(line.parser, buffer[i], line.address, radioTicks(), hz)) frameArrived(hz);
        }
    }
}

// The program side of the receive interrupt: accepts the reported bands in
// the order they came.
void acceptReports() {
    int16_t bands[REPORT_RING_SIZE];
    int count = 0;
    {
        std::lock_guard<std::mutex> guard(line.lock);
        for (; count < line.reportCount; ++count)
            bands[count] = line.reports[(line.reportHead + count) % REPORT_RING_SIZE];
        line.reportHead = 0;
        line.reportCount = 0;
    }
    const ContestRules& rules = currentRules();
    for (int i = 0; i < count; ++i) {
        int16_t band = bands[i];
        if (band == 0 || band == gRadio.lastRadioBand) continue;
        if (band != rules.band1 && band != rules.band2) continue;
        gRadio.lastRadioBand = band;
        gRadio.radioBand = band;
        gRadio.radioBandChanged = true;
    }
}

// Each byte as radioSend does it; a byte the line does not take in time
// ends the frame.
bool sendFrame(const uint8_t* frame, int length) {
    for (int i = 0; i < length; ++i)
        if (!writeSerialByte(line.fd, frame[i], SEND_TIMEOUT_MS)) return false;
    return true;
}

void stopAtExit() { stopRadioControl(); }
}  // namespace

uint32_t radioTicks() {
    uint32_t (*source)() = line.tickSource.load();
    if (source) return source();
    uint64_t elapsed = monotonicMs() - line.startMs;
    return static_cast<uint32_t>(static_cast<double>(elapsed) * RADIO_TICKS_PER_SECOND / 1000.0);
}

void setRadioTickSource(uint32_t (*source)()) { line.tickSource.store(source); }

bool radioLineOpen() { return line.fd >= 0 || rigctldConnected(); }

namespace {
bool usesRigctld() { return gRadio.config.radioControl && gRadio.config.radioType == RADIO_RIGCTLD; }

void resetReports() {
    std::lock_guard<std::mutex> guard(line.lock);
    line.reportHead = line.reportCount = 0;
    line.frequencyArrived = false;
    line.lastFrameBand = 0;
}

void registerExitCleanup() {
    if (line.exitCleanupRegistered) return;
    line.exitCleanupRegistered = true;
    std::atexit(stopAtExit);  // an exit before the exit handler exists still ends the threads
}

// rigctld not reached at start stays on: the connection keeps trying.
void startRigctldControl() {
    terminalWakeFd();  // the wake pipe exists before the connection may use it
    line.startMs = monotonicMs();
    resetReports();
    registerExitCleanup();
    // A first try still going on after the wait is said later, on the
    // message row, if it fails.
    if (startRigctld(gRadio.config.rigAddress, frameArrived) == RIGCTLD_START_FAILED)
        reportRadioProblem(rigctldStartFailureText(gRadio.config.rigAddress));
}
}  // namespace

void startRadioControl() {
    setRadioEventCheck(radioEventPending);
    setRadioPortQuery(radioPortInUse);
    stopRadioControl();
    const RadioConfig& c = gRadio.config;
    if (!c.radioControl) return;
    if (c.radioType == RADIO_RIGCTLD) {
        startRigctldControl();
        return;
    }
    int fd = openSerialLine(c.radioPort, c.radioBaud);
    if (fd < 0) {
        gRadio.config.radioControl = false;
        char text[128];
        std::snprintf(text, sizeof text, "Radion sarjaporttia ei voi avata:\n%.46s"_cp, serialLinePath(c.radioPort).c_str());
        reportRadioProblem(text);
        return;
    }
    terminalWakeFd();  // the wake pipe exists before the reader may use it
    line.fd = fd;
    line.address = c.radioAddress;
    line.startMs = monotonicMs();
    resetCivParser(line.parser);
    line.reportHead = line.reportCount = 0;
    line.frequencyArrived = false;
    line.lastFrameBand = 0;
    line.stop.store(false);
    registerExitCleanup();
    line.reader = std::thread(readerLoop);
}

void stopRadioControl() {
    stopRigctld();
    if (line.reader.joinable()) {
        line.stop.store(true);
        line.reader.join();
    }
    if (line.fd >= 0) closeSerialLine(line.fd);
    line.fd = -1;
}

void resetRadio() {
    stopRadioControl();
    gRadio = RadioState{};
    line.tickSource.store(nullptr);
    std::lock_guard<std::mutex> guard(line.lock);
    line.reportHead = line.reportCount = 0;
    line.frequencyArrived = false;
    line.lastFrameBand = 0;
}

void tuneRadioToBand(int band) {
    uint32_t hz = tuneFrequencyOf(band, gLog.contestMode);
    if (hz == 0 || !radioLineOpen()) return;
    // The radio is on this band now: turned back to the band before, it
    // reports news, and the contact is not logged on the band tuned to.
    gRadio.lastRadioBand = static_cast<int16_t>(band);
    if (usesRigctld()) rigctldRequestTune(hz);
    if (line.fd < 0) return;
    uint8_t frame[CIV_MAX_FRAME];
    sendFrame(frame, civTuneFrame(gRadio.config.radioAddress, hz, frame));
}

namespace {
// rigctld's reply may take seconds: the editor never waits for it. The band
// the once-a-second reads brought is taken now; the fresh read asked here
// comes as the radio's band event for the next contact.
bool readRigctldBand() {
    rigctldRequestFrequency();
    acceptReports();
    if (!gRadio.radioBandChanged) return false;
    gRadio.radioBandChanged = false;
    return true;
}
}  // namespace

bool readRadioBand() {
    if (!radioLineOpen()) return false;
    if (usesRigctld()) return readRigctldBand();
    {
        std::lock_guard<std::mutex> guard(line.lock);
        line.frequencyArrived = false;
    }
    uint8_t frame[CIV_MAX_FRAME];
    if (!sendFrame(frame, civReadFrequencyFrame(gRadio.config.radioAddress, frame))) return false;
    uint32_t asked = radioTicks();
    bool replied = false;
    for (;;) {
        {
            std::unique_lock<std::mutex> wait(line.lock);
            replied = line.frequencyArrived;
            if (replied || radioTicks() - asked >= RADIO_REPLY_TICKS) break;
            line.arrived.wait_for(wait, std::chrono::milliseconds(10));
        }
        // Between the short turns, without the lock: an end signal ends the
        // program here rather than after the reply time.
        if (endIfSignalled()) return false;
    }
    if (!replied) return false;
    acceptReports();
    if (!gRadio.radioBandChanged) return false;
    gRadio.radioBandChanged = false;
    return true;
}

bool radioEventPending() {
    showPendingMessage();
    if (usesRigctld()) rigctldWaitTurn(gRadio.config.rigAddress);
    if (line.fd < 0 && !rigctldRunning()) return gRadio.radioBandChanged;
    acceptReports();
    return gRadio.radioBandChanged;
}

int takeRadioBand() {
    if (!gRadio.radioBandChanged) return 0;
    gRadio.radioBandChanged = false;
    return gRadio.radioBand;
}

void radioBandEdited(int band) {
    if (gRadio.config.radioControl && gRadio.config.tuneOnBandChange) tuneRadioToBand(band);
}

int radioBandAfterQso() {
    if (!gRadio.config.radioControl || !gRadio.config.readBandAfterQso) return 0;
    return readRadioBand() ? gRadio.radioBand : 0;
}

int radioPortInUse() { return gRadio.config.radioControl ? gRadio.config.radioPort : 0; }
