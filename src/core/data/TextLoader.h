#pragma once
// Reader and writer of the data-file format: line-oriented named values with nested
// dictionaries and lists, kinds inferred from the text.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DicDictionary.h"

namespace brakk {

class TextLoader {
public:
    TextLoader() = delete;

    // Adds or replaces entries of the dictionary; nothing is cleared first, and entries stored
    // before a failure stay. Failures raise DataError with the line (and the file name). A key the
    // text gives twice in one place keeps the later value and is a warning, "file:line: ...",
    // added to warnings when given and logged otherwise.
    static void LoadText(std::string_view text, DicDictionary& dictionary, const std::string& fileName = {},
                         std::vector<std::string>* warnings = nullptr);

    // Writes the top-level entries named by the dictionary's own SaveList. A value that would
    // read back differently (a text with a comma, "//" or "_Begin", a text that reads as a number,
    // an infinite float...) fails with a DataError naming its key, and nothing is written.
    static std::string SaveText(const DicDictionary& dictionary);
    // Writes the top-level entries named in saveList, in that order.
    static std::string SaveText(const DicDictionary& dictionary, const std::vector<std::string>& saveList);

    // The written form of one value, as it appears after a key; refuses the same values.
    static std::string ValueText(const DicEntry& entry);
};

}  // namespace brakk
