// SPDX-License-Identifier: GPL-3.0-or-later
// Log names and the DOS file names derived from them, shared by KARVELO and
// KARVCONV.
#pragma once

// Derives an 8.3 file name (directory + stem + suffix + ".KVL") for a log
// name and reserves it by creating it empty (unless the name is usable as it
// stands and no unrelated file carries it). Writes the path (code page 437)
// to out (128 bytes) and returns true; false when no name could be had.
bool makeDosFileName(const char* name, const char* directory, char out[128]);
// True when the name's last space is not its first character and every
// character after it is a digit, '.' or '-'.
bool hasNumericTail(const char* name);
