// DOS file names on Linux. Names inside the program are code page 437 and
// may be given in any case; on disk they are UTF-8. Lookups match directory
// entries case-insensitively (a-z and the Finnish letters), so files copied
// from DOS media in any case are found; new files get the name as given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The path to open for a code page 437 name ("dir/NAME.EXT" or "NAME.EXT"):
// the existing directory entry that matches it case-insensitively, else the
// name itself in UTF-8 (for creating it).
std::string dosPath(const std::string& cp437Name);
// True when the name resolves to an existing regular file.
bool dosFileExists(const std::string& cp437Name);

// Plain files (regular, not hidden) of a directory ("" = current) whose names
// match a DOS pattern ("*.KVL", "LOGS.0??") case-insensitively; names come
// back in code page 437, in directory order.
std::vector<std::string> listDosFiles(const std::string& cp437Dir, const std::string& pattern);

// Writes a whole file safely: a temporary file in the same directory, synced,
// then renamed over the old one, so a failed write leaves the old file whole.
// Returns 0, or the errno of the failure (the old file is then untouched).
int writeFileAtomic(const std::string& cp437Name, const uint8_t* data, size_t size);

// Reads a whole file (at most maxBytes). Returns false when it cannot be opened.
bool readWholeFile(const std::string& cp437Name, std::vector<uint8_t>& out,
                   size_t maxBytes = 16u << 20);
