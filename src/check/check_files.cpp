// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the files of a check into the output directory.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "check/check_outputs.h"
#include "platform/plain_files.h"

namespace {
// The results a page or a program reads are replaced whole (a reader never
// meets half a file); the reports, one per log, are written in place. Either
// is made again by another run: no wait for the disk.
bool writeOne(const std::string& path, const std::string& text, bool whole = true) {
    int err = whole ? writeFileReplacing(path, text, false) : writeFileInPlace(path, text);
    if (err == 0) return true;
    std::fprintf(stderr, "karvcheck: %s: tiedostoa ei voi kirjoittaa: %s\n", path.c_str(), errorText(err).c_str());
    return false;
}

// The reports of an earlier run whose stations are no longer checked (a log
// taken out, a call corrected) would read as this run's: they are removed.
// Only reports go; anything else put into the directory stays.
bool removeStaleReports(const std::string& reports, const std::set<std::string>& written) {
    std::vector<std::string> present;
    if (!listRegularFiles(reports, present)) return true;
    bool ok = true;
    for (const std::string& path : present) {
        bool report = path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
        if (!report || written.count(path)) continue;
        if (int err = removeFile(path)) {
            std::fprintf(stderr, "karvcheck: %s: vanhaa raporttia ei voi poistaa: %s\n", path.c_str(),
                         errorText(err).c_str());
            ok = false;
        }
    }
    return ok;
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
    // tarkistus.csv log by log: for a million contacts it is over 100 MB.
    ReplacingFile csv = beginReplacing(dir + "/tarkistus.csv");
    writeChunk(csv, checkCsvHeader());
    std::string rows;
    for (size_t l = 0; l < run.logs.size(); ++l) {
        rows.clear();
        appendCheckCsvRows(run, l, rows);
        writeChunk(csv, rows);
    }
    bool ok = true;
    if (int err = finishReplacing(csv, false)) {
        std::fprintf(stderr, "karvcheck: %s: tiedostoa ei voi kirjoittaa: %s\n", csv.path.c_str(),
                     errorText(err).c_str());
        ok = false;
    }
    ok = writeOne(dir + "/tulokset.csv", resultsCsvText(run)) && ok;
    ok = writeOne(dir + "/tulokset.txt", resultsText(run)) && ok;
    ok = writeOne(dir + "/tulokset.html", resultsHtml(run)) && ok;
    std::vector<std::vector<std::string>> miscopies = miscopiesOfEachLog(run);
    std::set<std::string> written;
    for (size_t l = 0; l < run.logs.size(); ++l) {
        std::string path = reports + "/" + run.reportNames[l] + ".txt";
        ok = writeOne(path, stationReport(run, l, miscopies[l]), false) && ok;
        written.insert(path);
    }
    return removeStaleReports(reports, written) && ok;
}
