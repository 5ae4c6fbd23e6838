// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/frame_clock.h"

namespace {
constexpr int64_t NS_PER_SECOND = 1000000000;

// Floor division that also holds for a negative dividend.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

FrameClock anchorFrameClock(int64_t written, int64_t delayFrames, int64_t atNs, int rate) {
    return FrameClock{written - delayFrames, atNs, rate};
}

int64_t frameHeardAt(const FrameClock& clock, int64_t ns) {
    // Whole seconds apart first: the product stays far from overflow for
    // any span a run can have.
    int64_t span = ns - clock.anchorNs;
    int64_t seconds = floorDiv(span, NS_PER_SECOND);
    int64_t rest = span - seconds * NS_PER_SECOND;  // 0 ... 1e9 - 1
    return clock.anchorFrame + seconds * clock.rate + (rest * clock.rate + NS_PER_SECOND / 2) / NS_PER_SECOND;
}

int64_t frameClockDrift(const FrameClock& clock, int64_t written, int64_t delayFrames, int64_t atNs) {
    return (written - delayFrames) - frameHeardAt(clock, atNs);
}

void shiftFrameClock(FrameClock& clock, int64_t frames) { clock.anchorFrame += frames; }
