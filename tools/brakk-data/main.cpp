// The data-file tool for content authors.
//   brakk-data dump FILE           every entry of one data file, one line each
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/data/DataDump.h"
#include "core/data/DataError.h"
#include "core/data/TextLoader.h"

namespace {

int Usage() {
    std::cerr << "usage: brakk-data dump FILE\n";
    return 2;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

int Dump(const std::string& path) {
    std::string text;
    if (!ReadFile(path, text)) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    brakk::DicDictionary entries;
    try {
        brakk::TextLoader::LoadText(text, entries, path);
    } catch (const brakk::DataError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    brakk::DumpEntries(entries, std::cout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    return Usage();
}
