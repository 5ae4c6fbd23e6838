// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency ranges of the amateur bands that the band field and the
// exports know, one table for the radio's reports and for the frequencies
// that other loggers write into their logs.
#pragma once

#include <cstdint>

// The band (metres; 70 and 23 stand for 70 cm and 23 cm) of a frequency in
// hertz; 0 outside every range.
int bandOfFrequency(uint64_t hz);
