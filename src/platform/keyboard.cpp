#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/key_codes.h"

namespace {
struct TestKeys {
    bool on = false;
    std::deque<int> queue;
    int starved = 0;
};
TestKeys testKeys;
}  // namespace

void useTestKeys(bool on) {
    testKeys.on = on;
    testKeys.queue.clear();
    testKeys.starved = 0;
}

void queueTestKeys(std::initializer_list<int> keys) {
    for (int k : keys) testKeys.queue.push_back(k);
}

void queueTestText(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        testKeys.queue.push_back(*p);
}

int testKeysLeft() { return static_cast<int>(testKeys.queue.size()); }

bool keyWaiting() {
    if (testKeys.on) return !testKeys.queue.empty();
    return false;
}

int pollKey(int timeoutMs) {
    if (testKeys.on) {
        if (!testKeys.queue.empty()) {
            int k = testKeys.queue.front();
            testKeys.queue.pop_front();
            return k;
        }
        if (timeoutMs >= 0) return KEY_NONE;
        if (++testKeys.starved > 10000) {
            std::fprintf(stderr, "test key queue exhausted\n");
            std::abort();
        }
        return KEY_ESC;
    }
    return KEY_NONE;
}
