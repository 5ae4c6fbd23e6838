// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/convert_dialogue.h"

// The process exit status is 0 when no conversion failed, else 1.
int main(int argc, char** argv) { return runKarvconv(argc, argv); }
