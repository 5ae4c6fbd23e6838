// SPDX-License-Identifier: GPL-3.0-or-later
// KARVELO.CFG: read once at start, rewritten after every accepted settings
// form. The file is replaced atomically, so a failed save leaves the old one
// whole; a damaged file is never rewritten by loading it.
#include "files/config_file.h"

#include <cerrno>
#include <vector>

#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "ui/dialogs.h"

namespace {
const char* const CONFIG_FILE_NAME = "KARVELO.CFG";
}

void loadSettings() {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(CONFIG_FILE_NAME, bytes, 1u << 20)) {
        if (!dosFileExists(CONFIG_FILE_NAME)) {
            saveSettings();
            return;
        }
        // There but unreadable: keep it and run on the defaults.
        errorBox("%s", "Config-tiedostossa on jotain vikaa.\nOletusasetukset käytössä."_cp);
        return;
    }
    UserInfo info;
    Settings settings;
    int errorNumber = 0;
    if (!decodeConfigFile(bytes.data(), static_cast<int>(bytes.size()), info, settings, errorNumber)) {
        errorBox("%s", "Config-tiedostossa on jotain vikaa.\nOletusasetukset käytössä."_cp);
        return;
    }
    int fixed = checkUserInfo(info) + checkSettings(settings);
    gUserInfo = info;
    gSettings = settings;
    if (fixed > 0)
        errorBox("%s", "Config-tiedostossa on virheellisiä arvoja;\nniiden tilalla käytetään oletusarvoja."_cp);
}

void saveSettings() {
    uint8_t image[CONFIG_FILE_SIZE];
    encodeConfigFile(gUserInfo, gSettings, image);
    int error = writeFileAtomic(CONFIG_FILE_NAME, image, sizeof image);
    if (error == 0) return;
    // Running out of room or a device error cuts the write short (it fails
    // in the first block); anything else means the file could not be made.
    if (error == ENOSPC || error == EIO || error == EFBIG || error == EDQUOT)
        errorBox("Config-tiedoston kirjoitus ei onnistunut\ntäydellisesti!  (virhe nro %d)"_cp, 85);
    else
        errorBox("%s", "Config-tiedoston luonti ei onnistunut!"_cp);
}
