// SPDX-License-Identifier: GPL-3.0-or-later
// Key input: the terminal through the key decoder, or a queue of keys that
// tests fill. Waiting sleeps in poll(); nothing here spins.
#pragma once
#include <initializer_list>

// Waits at most timeoutMs (negative: for ever) for a key; KEY_NONE when none came.
// Flushes the screen to the terminal before it waits. A wait with a timeout
// also ends early (KEY_NONE) when a wake descriptor becomes readable or
// wakeKeyWait is called, so the caller's idle work runs at once. Serves the
// signals (serviceSignals) on every turn. Without an open terminal nothing
// is read: a timed wait passes and gives KEY_NONE, a wait for ever gives
// KEY_ESC at once.
int pollKey(int timeoutMs);
// True when a key is already waiting (does not wait, does not consume).
bool keyWaiting();

// Extra descriptors (at most 8; main thread only) that end a pollKey wait
// with a timeout when readable: the keyer's and the serial lines' event
// descriptors. Their owners drain them in their idle work.
void setExtraWakeFd(int fd);
void clearExtraWakeFd(int fd);
// Ends a pollKey wait with a timeout from any thread (through a pipe).
void wakeKeyWait();

// Test key queue. While it is on, keys come only from the queue; when the queue
// runs dry a read returns KEY_ESC and counts a starved read (a runaway test
// aborts after many of them instead of hanging).
void useTestKeys(bool on);
void queueTestKeys(std::initializer_list<int> keys);
void queueTestText(const char* cp437Text);  // each byte as its key code
int testKeysLeft();
