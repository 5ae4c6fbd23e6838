// The CW serial port of the Modem and Ascii outputs: COM1 or COM2 at the
// settings' bit rate, and the 256-byte ring of what the device sends back.
// The ring is filled from the line by the program thread when it asks.
#pragma once
#include <cstdint>

bool cwSerialOpen(int port, int dataBits, int baud, int stopBits, int parity, int stickParity);
void cwSerialClose();
void cwSerialSend(uint8_t ch);
// The next received byte; 0 when none comes within a second.
uint8_t cwSerialReceive();
bool cwSerialAvailable();
void cwSerialFlush();
bool cwSerialIsOpen();
