// SPDX-License-Identifier: GPL-3.0-or-later
// Radio control: an ICOM transceiver on a COM line over CI-V, described by
// KARVELO.RAD. The band of the entry row tunes the radio to a fixed
// frequency of that band; the band the radio reports (by itself, or when
// asked after a contact) becomes the band of new contacts.
//
// The radio's receive interrupt is a reader thread that parses CI-V frames
// as bytes arrive and hands the bands of complete frequency frames to the
// program thread through a small locked ring; the program thread accepts
// them (contest band, not the last one) whenever it asks. Everything in
// gRadio belongs to the program thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net_address.h"

inline constexpr double RADIO_TICKS_PER_SECOND = 18.2065;  // the BIOS user tick
inline constexpr int RADIO_DEFAULT_BAUD = 1200;
inline constexpr uint32_t RADIO_REPLY_TICKS = 9;  // about half a second

// Line 1 of KARVELO.RAD: an ICOM radio on a COM line, or any radio that
// Hamlib's rigctld serves (line 2 then gives its host:port).
inline constexpr uint8_t RADIO_ICOM = 0;
inline constexpr uint8_t RADIO_RIGCTLD = 1;

// What KARVELO.RAD says.
struct RadioConfig {
    bool radioControl;
    int16_t radioPort;
    int32_t radioBaud;
    uint8_t radioAddress;
    bool readBandAfterQso;
    bool tuneOnBandChange;
    uint8_t radioType;       // RADIO_ICOM or RADIO_RIGCTLD
    NetAddress rigAddress;   // RADIO_RIGCTLD: where rigctld listens
};

struct RadioState {
    RadioConfig config;
    int16_t radioBand;        // the last band the radio reported and the program accepted
    bool radioBandChanged;    // a new band was accepted and not yet taken
    int16_t lastRadioBand;    // 0 at start
    std::string pendingMessage;  // a report made before the screen was in use
};

extern RadioState gRadio;

// Stops radio control and puts everything back to the start of a run (tests).
void resetRadio();

// KARVELO.RAD from the working directory; a missing file changes nothing.
// A value that cannot be used is reported and turns radio control off.
void readRadioFile();
// Decodes the file's bytes into config (which keeps what the file does not
// give). False with message set when a value cannot be used; config then has
// radio control off.
bool decodeRadioFile(const uint8_t* data, size_t size, RadioConfig& config, std::string& message);

// Opens the radio's COM line and starts the reader and the tick when radio
// control is on; a line that cannot be opened is reported with its path and
// radio control goes off. Also connects the key wait's radio check and the
// CW outputs' port check.
void startRadioControl();
// Closes the line and stops the reader; safe to call more than once.
void stopRadioControl();
// True while the radio can be asked: the COM line is open, or rigctld is
// connected.
bool radioLineOpen();

// Sends the tune frame for the band under contestMode; bands without a
// frequency send nothing.
void tuneRadioToBand(int band);
// Asks the radio for its frequency and waits at most about half a second
// (CI-V). True when the reply came and a new band was accepted (radioBand
// holds it). Through rigctld nothing waits: the band the last reads brought
// is taken, and the fresh reply comes later as the band event.
bool readRadioBand();

// Editor hooks and the key wait's check.
bool radioEventPending();        // accepts what arrived; true while radioBandChanged
int takeRadioBand();             // radioBand, clearing radioBandChanged; 0 when none
void radioBandEdited(int band);  // Alt-B: tunes when tuneOnBandChange is on
int radioBandAfterQso();         // readBandAfterQso: the new band, else 0
// The radio's COM port while radio control is on, else 0.
int radioPortInUse();

// User ticks since radio control started (CLOCK_MONOTONIC at 18.2065 Hz).
uint32_t radioTicks();
// Tests: ticks from a function of their own (null: the clock).
void setRadioTickSource(uint32_t (*source)());
