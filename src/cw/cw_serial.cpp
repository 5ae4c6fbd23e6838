// SPDX-License-Identifier: GPL-3.0-or-later
// The CW serial port. The ring's two indices start at 255 and count down,
// wrapping from 0 to 255; a byte that finds the ring full is dropped.
#include "cw/cw_serial.h"

#include "platform/cp437.h"
#include "platform/serial_line.h"
#include "ui/dialogs.h"

namespace {
constexpr int SEND_TIMEOUT_MS = 1000;
constexpr int RECEIVE_TIMEOUT_MS = 1000;

struct CwSerialPort {
    int fd = -1;
    int port = 0;
    uint8_t ring[256];
    uint8_t writeIndex = 255;
    uint8_t readIndex = 255;
    bool stalled = false;  // the last byte found no room within SEND_TIMEOUT_MS
};
CwSerialPort cwPort;

// Moves what the line holds into the ring (the receive interrupt's work).
void pumpLine() {
    if (cwPort.fd < 0) return;
    uint8_t buffer[64];
    for (;;) {
        int n = readSerialBytes(cwPort.fd, buffer, sizeof buffer);
        if (n <= 0) return;
        for (int i = 0; i < n; ++i) {
            uint8_t after = static_cast<uint8_t>(cwPort.writeIndex - 1);
            if (after == cwPort.readIndex) continue;  // ring full
            cwPort.ring[cwPort.writeIndex] = buffer[i];
            cwPort.writeIndex = after;
        }
    }
}
}  // namespace

bool cwSerialOpen(int port, int dataBits, int baud, int stopBits, int parity, int stickParity) {
    (void)dataBits;  // the line is always 8N1: the only form the outputs use
    (void)stopBits;
    (void)parity;
    (void)stickParity;
    cwSerialClose();
    int fd = openSerialLine(port, baud);
    if (fd < 0) {
        errorBox("Sarjaporttia %.60s ei voi avata!"_cp, serialLinePath(port).c_str());
        return false;
    }
    cwPort.fd = fd;
    cwPort.port = port;
    cwPort.writeIndex = 255;
    cwPort.readIndex = 255;
    cwPort.stalled = false;
    return true;
}

void cwSerialClose() {
    if (cwPort.fd >= 0) closeSerialLine(cwPort.fd);
    cwPort.fd = -1;
    cwPort.writeIndex = 255;
    cwPort.readIndex = 255;
    cwPort.stalled = false;
}

bool cwSerialIsOpen() { return cwPort.fd >= 0; }

void cwSerialSend(uint8_t ch) {
    if (cwPort.fd < 0) return;
    cwPort.stalled = !writeSerialByte(cwPort.fd, ch, cwPort.stalled ? 0 : SEND_TIMEOUT_MS);
}

bool cwSerialStalled() { return cwPort.stalled; }

bool cwSerialAvailable() {
    pumpLine();
    return cwPort.readIndex != cwPort.writeIndex;
}

uint8_t cwSerialReceive() {
    if (!cwSerialAvailable()) {
        if (!waitSerialInput(cwPort.fd, RECEIVE_TIMEOUT_MS) || !cwSerialAvailable()) return 0;
    }
    uint8_t ch = cwPort.ring[cwPort.readIndex];
    cwPort.readIndex = static_cast<uint8_t>(cwPort.readIndex - 1);
    return ch;
}

void cwSerialFlush() {
    pumpLine();
    cwPort.readIndex = cwPort.writeIndex;
}
