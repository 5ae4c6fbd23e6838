// Key input: the terminal through the key decoder, or a queue of keys that
// tests fill. Waiting sleeps in poll(); nothing here spins.
#pragma once
#include <initializer_list>

// Waits at most timeoutMs (negative: for ever) for a key; KEY_NONE when none came.
// Flushes the screen to the terminal before it waits.
int pollKey(int timeoutMs);
// True when a key is already waiting (does not wait, does not consume).
bool keyWaiting();

// Test key queue. While it is on, keys come only from the queue; when the queue
// runs dry a read returns KEY_ESC and counts a starved read (a runaway test
// aborts after many of them instead of hanging).
void useTestKeys(bool on);
void queueTestKeys(std::initializer_list<int> keys);
void queueTestText(const char* cp437Text);  // each byte as its key code
int testKeysLeft();
