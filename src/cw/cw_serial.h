// SPDX-License-Identifier: GPL-3.0-or-later
// The CW serial port of the Modem and Ascii outputs: COM1 or COM2 at the
// settings' bit rate, and the 256-byte ring of what the device sends back.
// The ring is filled from the line by the program thread when it asks.
#pragma once
#include <cstdint>

bool cwSerialOpen(int port, int dataBits, int baud, int stopBits, int parity, int stickParity);
void cwSerialClose();
// Sends one byte. A line that has not taken a byte within a second counts as
// stalled: later bytes are offered without waiting (and dropped when there is
// no room) until the line takes one again, so a dead device costs one second,
// not a second per byte.
void cwSerialSend(uint8_t ch);
bool cwSerialStalled();
// The next received byte; 0 when none comes within a second.
uint8_t cwSerialReceive();
bool cwSerialAvailable();
void cwSerialFlush();
bool cwSerialIsOpen();
