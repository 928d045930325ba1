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

    // Adds or replaces entries of aVarDic; nothing is cleared first, and entries stored
    // before a failure stay. Failures raise DataError with the line (and aFileName).
    static void LoadText(std::string_view aTextFileData, DicDictionary& aVarDic,
                         const std::string& aFileName = {});

    // Writes the top-level entries named by aVarDic's own SaveList.
    static std::string SaveText(const DicDictionary& aVarDic);
    // Writes the top-level entries named in aSaveList, in that order.
    static std::string SaveText(const DicDictionary& aVarDic, const std::vector<std::string>& aSaveList);

    // The written form of one value, as it appears after a key.
    static std::string ValueText(const DicEntry& aEntry);
};

}  // namespace brakk
