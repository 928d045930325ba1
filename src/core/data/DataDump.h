#pragma once
// One line per entry, in dictionary order: "PATH KIND VALUE", where PATH joins keys as
// Section.Key and list indices as Key[0]; DICT and LIST lines carry no value.
#include <ostream>
#include <string>

#include "core/data/DicDictionary.h"

namespace brakk {

void DumpEntries(const DicDictionary& dictionary, std::ostream& out);

}  // namespace brakk
