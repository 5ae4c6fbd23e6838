// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the files of a check into the output directory.
#include <cstdio>

#include "check/check_outputs.h"
#include "platform/plain_files.h"

namespace {
bool writeOne(const std::string& path, const std::string& text) {
    int err = writeFileReplacing(path, text);
    if (err == 0) return true;
    std::fprintf(stderr, "karvcheck: %s: tiedostoa ei voi kirjoittaa: %s\n", path.c_str(), errorText(err).c_str());
    return false;
}
}  // namespace

bool writeCheckFiles(const CheckRun& run) {
    const std::string dir = run.options.outputDir;
    const std::string reports = dir + "/raportit";
    int err = makeDirectories(reports);
    if (err != 0) {
        std::fprintf(stderr, "karvcheck: %s: hakemistoa ei voi luoda: %s\n", reports.c_str(), errorText(err).c_str());
        return false;
    }
    bool ok = writeOne(dir + "/tarkistus.csv", checkCsvText(run));
    ok = writeOne(dir + "/tulokset.csv", resultsCsvText(run)) && ok;
    ok = writeOne(dir + "/tulokset.txt", resultsText(run)) && ok;
    ok = writeOne(dir + "/tulokset.html", resultsHtml(run)) && ok;
    for (size_t l = 0; l < run.logs.size(); ++l)
        ok = writeOne(reports + "/" + run.reportNames[l] + ".txt", stationReport(run, l)) && ok;
    return ok;
}
