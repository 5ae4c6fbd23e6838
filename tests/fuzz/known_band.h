// SPDX-License-Identifier: GPL-3.0-or-later
// The rule for a band that a radio's frequency maps to: none (0), or a band
// the log's exports can name; a band the radio can be tuned to reads back as
// itself.
#pragma once
#include <cstdint>

#include "model/amateur_bands.h"
#include "model/cabrillo_fields.h"
#include "radio/civ_frame.h"

inline bool knownRadioBand(int band) {
    if (band == 0) return true;
    if (cabrilloFrequencyOfBand(band) == nullptr) return false;
    for (int mode = 0; mode < 2; ++mode) {
        uint32_t tune = tuneFrequencyOf(band, mode);
        if (tune != 0 && bandOfFrequency(tune) != band) return false;
    }
    return true;
}
