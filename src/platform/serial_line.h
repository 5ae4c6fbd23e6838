// SPDX-License-Identifier: GPL-3.0-or-later
// COM lines: the serial device that stands for COMn (KARVELO_COMn, default
// /dev/ttyS0 ... /dev/ttyS3), its DTR line for keying a transmitter, and 8N1
// byte traffic for the serial CW devices. Nothing here waits for ever, and
// the program thread's waits end at once on SIGHUP or SIGTERM (end_wait.h).
#pragma once
#include <cstdint>
#include <string>

// The device path of COM1 ... COM4.
std::string serialLinePath(int port);
// Opens COMn. baud 0: for keying only (no line settings), DTR and RTS off;
// otherwise raw 8 data bits at the nearest standard rate, no parity, 1 stop
// bit, DTR and RTS on. Returns the descriptor, or -1.
int openSerialLine(int port, int baud);
void closeSerialLine(int fd);
// DTR on or off (the other modem outputs off).
void setSerialDtr(int fd, bool on);
// RTS on or off; DTR stays as it is (a CW key on the same line keeps it).
void setSerialRts(int fd, bool on);
// Both modem outputs off; async-signal-safe (a crash handler releases a
// transmitter's PTT with it).
void clearSerialModemLines(int fd);
// Writes one byte, waiting at most timeoutMs for room; false when it could not.
bool writeSerialByte(int fd, uint8_t ch, int timeoutMs);
// Reads what has arrived, without waiting; the number of bytes (0: none).
int readSerialBytes(int fd, uint8_t* buffer, int size);
// Waits at most timeoutMs for a byte to arrive; true when one can be read.
bool waitSerialInput(int fd, int timeoutMs);
// Waits at most timeoutMs for the line: 1 a byte can be read, 0 nothing came,
// -1 the line hung up or failed (the caller should not poll it at once again).
// For the radio's reader thread, whose short turns need no end watch.
int waitSerialEvent(int fd, int timeoutMs);
