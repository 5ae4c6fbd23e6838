// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as an old container's directory file: decoding must never
// read past the data or the table, and every name must come out terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "convert/container_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks a table size, so short tables are tried as well.
    int maxEntries = size ? 1 + data[0] % MAX_CONTAINER_ENTRIES : MAX_CONTAINER_ENTRIES;
    const uint8_t* bytes = size ? data + 1 : data;
    size_t length = size ? size - 1 : 0;

    ContainerEntry entries[MAX_CONTAINER_ENTRIES];
    std::memset(entries, 0x55, sizeof entries);
    DirectoryParse p = parseContainerDirectory(bytes, length, entries, maxEntries);
    if (p.count < 0 || p.count > maxEntries) std::abort();
    if (p.error && p.count != 0) std::abort();
    if (p.error != 0 && p.error != DIRECTORY_ERROR_LONG_NAME && p.error != DIRECTORY_ERROR_FILE_NAME)
        std::abort();
    for (int i = 0; i < p.count; ++i) {
        if (!std::memchr(entries[i].longName, 0, sizeof entries[i].longName)) std::abort();
        if (!std::memchr(entries[i].fileName, 0, sizeof entries[i].fileName)) std::abort();
        if (std::memchr(entries[i].longName, 0xFF, std::strlen(entries[i].longName))) std::abort();
    }
    return 0;
}
