// SPDX-License-Identifier: GPL-3.0-or-later
// What a FastSave by Alt-S, a print into a file or an export has just
// written, said on the message row until the next key: the file's name and
// the contacts or pages in it.
#pragma once
#include <string>

// "FastSave: 12 QSOa tiedostoon $KARVELO.TMP" and the like; names and the
// text are code page 437.
std::string fastSaveNoticeText(int contacts);
std::string printFileNoticeText(const std::string& fileName, int pages);
std::string exportNoticeText(const std::string& fileName, int contacts);

// Alt-S: the notice when the FastSave file now holds the whole log.
void noticeFastSave();
void noticePrintFile(const std::string& fileName, int pages);
// The export just written (the last export file) with every contact of the log.
void noticeExport();
