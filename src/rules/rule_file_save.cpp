// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the rule file after an edit. The file is replaced atomically, so a
// failed save leaves the previous rule file whole; the table keeps the edit.
#include <cerrno>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "rules/rule_file.h"
#include "ui/dialogs.h"

bool saveRules() {
    int count = gRules.contestCount;
    if (count < 0) count = 0;
    if (count > MAX_CONTESTS) count = MAX_CONTESTS;
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * CONTEST_RULES_SIZE);
    for (int i = 0; i < count; ++i) encodeContestRules(gRules.rows[i], bytes.data() + i * CONTEST_RULES_SIZE);
    int error = writeFileAtomic(gRules.fileName, bytes.data(), bytes.size());
    if (error == 0) return true;
    // Running out of room or a device error is a write cut short; anything
    // else means the file could not be made at all.
    if (error == ENOSPC || error == EIO || error == EFBIG || error == EDQUOT)
        errorBox("%s", "Sääntötiedoston talletus ei\nonnistunut täydellisesti!"_cp);
    else
        errorBox("%s", "Sääntötiedoston talletus ei onnistu!"_cp);
    return false;
}
