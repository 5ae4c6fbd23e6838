// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/convert_state.h"

#include <iostream>

// Static storage starts zeroed, so input stays null until resetConvertState points it at std::cin.
ConvertState gConvert;

void resetConvertState() {
    gConvert.containerName.clear();
    gConvert.entryCount = 0;
    for (ContainerEntry& e : gConvert.entries) e = ContainerEntry{};
    gConvert.input = &std::cin;
    gConvert.inputEnded = false;
    gConvert.failedConversions = 0;
}
