// The entry listing of brakk-data dump.
#include <gtest/gtest.h>

#include <sstream>

#include "core/data/DataDump.h"
#include "core/data/TextLoader.h"

namespace brakk {
namespace {

// Entries are listed depth first in the order of the text, a container's own line ahead of its
// members and without a value. A dictionary member is joined to the path by a dot, a list element
// by its index from 0, so the 2 in #d becomes Cfg.d[1]. The Misc_Begin and Misc_End pair reads as
// one dictionary named Misc.
TEST(DataDump, PathsKindsAndValuesInFileOrder) {
    DicDictionary dict;
    TextLoader::LoadText(
        "Cfg [#a: 1, #d: [1,2]]\r\n"
        "Misc_Begin\r\n"
        "MusicVolume 0.5\r\n"
        "Sedan [#prefab:Sedan Blue, #offset:[0.0,1.0]]\r\n"
        "Misc_End\r\n"
        "Title Hello World\r\n",
        dict);
    std::ostringstream out;
    DumpEntries(dict, out);
    EXPECT_EQ(out.str(),
              "Cfg DICT\n"
              "Cfg.a INT 1\n"
              "Cfg.d LIST\n"
              "Cfg.d[0] INT 1\n"
              "Cfg.d[1] INT 2\n"
              "Misc DICT\n"
              "Misc.MusicVolume FLOAT 0.5\n"
              "Misc.Sedan DICT\n"
              "Misc.Sedan.prefab STRING Sedan Blue\n"
              "Misc.Sedan.offset LIST\n"
              "Misc.Sedan.offset[0] FLOAT 0.0\n"
              "Misc.Sedan.offset[1] FLOAT 1.0\n"
              "Title STRING Hello World\n");
}

}  // namespace
}  // namespace brakk
