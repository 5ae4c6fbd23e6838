// SPDX-License-Identifier: GPL-3.0-or-later
// A clock reading from the C library's broken-down time, for the program
// clock (local time) and its UTC form alike.
#pragma once
#include <ctime>

#include "platform/program_clock.h"

// Sets the date (four-digit year, month 1-12) and the time of day to the
// second from tm; the hundredths stay as they were.
void setDateAndTime(ClockReading& reading, const std::tm& tm);
