// The data-file tool for content authors.
//   brakk-data dump FILE           every entry of one data file, one line each
//   brakk-data check [CONTENT_DIR] the shipped content against the code, and the proof that every
//                                  mission can be finished (default: the source content)
#include <iostream>
#include <optional>
#include <string>

#include "MissionProof.h"
#include "core/ContentCheck.h"
#include "core/data/DataDump.h"
#include "core/data/DataError.h"
#include "core/data/TextLoader.h"
#include "engine/resources/TextFile.h"

namespace {

int Usage() {
    std::cerr << "usage: brakk-data dump FILE\n"
                 "       brakk-data check [CONTENT_DIR]\n";
    return 2;
}

int Dump(const std::string& path) {
    std::optional<std::string> text = eng::ReadTextFile(path);
    if (!text) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    brakk::DicDictionary entries;
    try {
        brakk::TextLoader::LoadText(*text, entries, path);
    } catch (const brakk::DataError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    brakk::DumpEntries(entries, std::cout);
    return 0;
}

int Check(const std::string& dir) {
    brakk::ContentReport report = brakk::CheckContent(dir);
    brakk::ContentReport missions = brakk::CheckMissions(dir);
    report.errors.insert(report.errors.end(), missions.errors.begin(), missions.errors.end());
    report.warnings.insert(report.warnings.end(), missions.warnings.begin(), missions.warnings.end());
    for (const auto& e : report.errors) std::cerr << "error: " << e << '\n';
    for (const auto& w : report.warnings) std::cerr << "warning: " << w << '\n';
    std::cout << "brakk-data check " << dir << ": " << report.errors.size() << " errors, " << report.warnings.size()
              << " warnings\n";
    return report.errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "check" && argc <= 3) return Check(argc == 3 ? argv[2] : BRAKK_CONTENT_DIR);
    return Usage();
}
