// SPDX-License-Identifier: GPL-3.0-or-later
// The print menu's kinds: to the printer, or into a file named in the
// "Tulosta tiedostoon" dialog (".TXT" added when the name has no '.').
#include <cstdio>
#include <string>

#include "app/main_menu.h"
#include "app/written_notices.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "print/print_output.h"
#include "print/text_report.h"
#include "ui/dialogs.h"

namespace {

inline constexpr int PRINT_FILE_NAME_WIDTH = 31;

// Each menu entry below comes through here with its kind of report, and gMenus.printTarget alone
// decides between printer and file. Any target other than PRINT_TO_FILE goes to the printer, with
// no file handle and no notice afterwards.
void printKind(int what) {
    if (gMenus.printTarget != PRINT_TO_FILE) {
        printReport(what, PrintDestination{true, nullptr});
        return;
    }
    const char* typed = askLine(nullptr, "Tulosta tiedostoon", "DOS-tiedoston nimi:", PRINT_FILE_NAME_WIDTH);
    if (typed == nullptr || typed[0] == '\0') return;
    std::string name = withDefaultExtension(typed, ".TXT");
    // Opening with "wb" empties an existing file of the same name, and nothing asks first.
    std::FILE* file = std::fopen(dosPath(name).c_str(), "wb");
    if (!file) {
        errorBox("%s", "Tiedoston luominen ei onnistunut!");
        return;
    }
    bool printed = printReport(what, PrintDestination{false, file});
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the condition so that the file is closed even when the report failed.
    if (std::fclose(file) != 0 && printed) {
        errorBox("%s", "Tulostus ei onnistunut täydellisesti!"_cp);
        return;
    }
    if (printed) noticePrintFile(name, gPrint.pagesStarted);
}

}  // namespace

int printMenuLog() {
    printKind(PRINT_LOG);
    return MENU_STAY;
}

int printMenuSummary() {
    printKind(PRINT_SUMMARY);
    return MENU_STAY;
}

int printMenuBoth() {
    printKind(PRINT_BOTH);
    return MENU_STAY;
}
