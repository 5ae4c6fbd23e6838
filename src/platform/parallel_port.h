// SPDX-License-Identifier: GPL-3.0-or-later
// LPT lines: the parallel port that stands for LPTn (KARVELO_LPTn, default
// /dev/parport0 ...), claimed through ppdev; bit 0 of its control register
// keys a transmitter.
#pragma once
#include <cstdint>
#include <string>

std::string parallelPortPath(int port);
// Opens and claims LPTn; the descriptor, or -1.
int openParallelPort(int port);
void closeParallelPort(int fd);
void setParallelControl(int fd, uint8_t value);
