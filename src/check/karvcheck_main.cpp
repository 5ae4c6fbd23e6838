// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/check_run.h"

// Hands the command line to runKarvcheck and returns its exit status.
int main(int argc, char** argv) { return runKarvcheck(argc, argv); }
