// Reading the data-file format: kinds inferred from text, sections, containers, failures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/data/DataDump.h"
#include "core/data/DataError.h"
#include "core/data/TextLoader.h"
#include "engine/log/Log.h"

namespace brakk {
namespace {

// Checks the reader of the data-file format, from single lines up to whole texts. LoadText fills a
// dictionary that the caller owns, and this helper writes the result as one line per entry with
// its path, kind and value, so that a test can compare everything read with one string. A table of
// cases runs through a parameterised test that expects either such a dump or the start of an error
// message. The tests after it cover what one line cannot show: the line and file carried by an
// error, entries kept after a failure, and repeated keys.
std::string Dump(const DicDictionary& dict) {
    std::ostringstream out;
    DumpEntries(dict, out);
    return out.str();
}

// Exactly one of entries and error is set; a non-null error marks the case as one that must fail.
struct ReadCase {
    const char* name;
    const char* text;
    const char* entries;  // the dump of what was read, when the read succeeds
    const char* error;    // the start of the failure message, when it fails
};

// A value's kind follows from its text. Whole numbers within 32 bits are INT, so 2147483647 is one
// and 2147483648 becomes a FLOAT. A number that a float cannot hold, such as 1e39 or 1e-50, stays
// a STRING. In dictionaries the # must follow the bracket at once: a blank between them makes a
// list. Positions in messages count from 0, so the empty key in Cfg [#:1] is reported at character
// 6, where the colon stands.
const ReadCase kReadCases[] = {
    {"Int", "Speed 5", "Speed INT 5\n", nullptr},
    {"FloatWithPoint", "Speed 5.0", "Speed FLOAT 5.0\n", nullptr},
    {"CommentAfterValue", "Speed 5 // fast", "Speed INT 5\n", nullptr},
    {"BeyondIntRangeIsFloat", "Speed 2147483648", "Speed FLOAT 2.1474836e+09\n", nullptr},
    {"IntRangeEnds", "A 2147483647\nB -2147483648\nC -2147483649",
     "A INT 2147483647\nB INT -2147483648\nC FLOAT -2.1474836e+09\n", nullptr},
    {"BoolLower", "Flag true", "Flag BOOL true\n", nullptr},
    {"BoolCapital", "Flag True", "Flag BOOL true\n", nullptr},
    {"BoolFalseForms", "A false\nB False", "A BOOL false\nB BOOL false\n", nullptr},
    {"BoolUpperIsString", "Flag TRUE", "Flag STRING TRUE\n", nullptr},
    {"BlanksTrimmedInnerKept", "Title  Hello World  ", "Title STRING Hello World\n", nullptr},
    {"TabsAreBlanks", "Title\t\tHello\t", "Title STRING Hello\n", nullptr},
    {"CommaEndsBaseValue", "Title Hello, World", "Title STRING Hello\n", nullptr},
    {"SingleSlashKept", "Path Audio/Music", "Path STRING Audio/Music\n", nullptr},
    {"MixedList", "Pos [1.0, 2, x]", "Pos LIST\nPos[0] FLOAT 1.0\nPos[1] INT 2\nPos[2] STRING x\n", nullptr},
    {"EmptyList", "Pos []", "Pos LIST\n", nullptr},
    {"EmptyListWithBlanks", "Pos [  ]", "Pos LIST\n", nullptr},
    {"NestedDictionary", "Cfg [#a: 1, #b: [#c: on], #d: [1,2]]",
     "Cfg DICT\nCfg.a INT 1\nCfg.b DICT\nCfg.b.c STRING on\nCfg.d LIST\nCfg.d[0] INT 1\nCfg.d[1] INT 2\n", nullptr},
    {"DictionaryBlanks", "Cfg [#a : 1 , #b:2 ]", "Cfg DICT\nCfg.a INT 1\nCfg.b INT 2\n", nullptr},
    {"BlankAfterBracketMakesList", "Cfg [ #a:1]", "Cfg LIST\nCfg[0] STRING #a:1\n", nullptr},
    {"TrailingCommaInDictionary", "Cfg [#a:1,]", nullptr, "Did not read # in the following "},
    {"ContainerInList", "Grid [[1,2]]", nullptr, "A list cannot hold a list or a dictionary"},
    {"DictionaryInList", "Grid [1, [#a:1]]", nullptr, "A list cannot hold a list or a dictionary"},
    {"UnclosedList", "Pos [1, 2", nullptr, "Did not read ] in the following "},
    {"EmptyInnerKey", "Cfg [#:1]", nullptr, "Failed to read identifier at character 6"},
    {"EmptyKey", ", 5", nullptr, "Failed to read identifier at character 0"},
    {"BeginOnTopLevelLine", "Note Some_Begin", nullptr, "Did not read _Begin in the following Note Some_Begi"},
    {"Section", "Car_Begin\nSpeed 5\nCar_End", "Car DICT\nCar.Speed INT 5\n", nullptr},
    {"SectionReplaced", "Car_Begin\nSpeed 5\nCar_End\nCar_Begin\nTop 1\nCar_End", "Car DICT\nCar.Top INT 1\n", nullptr},
    {"SectionLeftOpen", "Car_Begin\nSpeed 5", "Car DICT\nCar.Speed INT 5\n", nullptr},
    {"SectionsDoNotNest", "Car_Begin\nInner_Begin 5\nCar_End\nTop 1",
     "Car DICT\nCar.Inner_Begin INT 5\nTop INT 1\n", nullptr},
    {"SectionRecordsAndComments", "// cars\nCar_Begin\n  // fast ones\n\n  Sedan [#speed:5.5]\nCar_End",
     "Car DICT\nCar.Sedan DICT\nCar.Sedan.speed FLOAT 5.5\n", nullptr},
    {"LoneCarriageReturnLine", "A 1\n\rB 2", nullptr, "No Line Feed (/n) after a Carriage Return (/r)"},
    {"LoneCarriageReturnAfterValue", "A 1\rB 2", nullptr, "No Line Feed (/n) after a Carriage Return (/r)"},
    {"CrLfLines", "A 1\r\n\r\nB 2\r\n", "A INT 1\nB INT 2\n", nullptr},
    {"LfLines", "A 1\n\nB 2\n", "A INT 1\nB INT 2\n", nullptr},
    {"LastLineOfBlanks", "A 1\n   ", "A INT 1\n", nullptr},
    {"OneCharacterLeftIgnored", "A 1\nX", "A INT 1\n", nullptr},
    {"KeyWithoutValue", "A ", nullptr, "Found no value in the following "},
    {"EmptyListElement", "Pos [1,,2]", nullptr, "Found no value in the following "},
    {"LeadingZeros", "Id 007", "Id INT 7\n", nullptr},
    {"PlusSign", "Gain +2.5\nStep +3", "Gain FLOAT 2.5\nStep INT 3\n", nullptr},
    {"FloatForms", "A 5.\nB .5\nC -.5\nD 1e3\nE 2.5E-2",
     "A FLOAT 5.0\nB FLOAT 0.5\nC FLOAT -0.5\nD FLOAT 1000.0\nE FLOAT 0.025\n", nullptr},
    {"NotFloats", "A .\nB 1e\nC 1.2.3\nD 0x10\nE 5f",
     "A STRING .\nB STRING 1e\nC STRING 1.2.3\nD STRING 0x10\nE STRING 5f\n", nullptr},
    {"SpecialValuesAreStrings", "A inf\nB nan\nC Infinity\nD -inf",
     "A STRING inf\nB STRING nan\nC STRING Infinity\nD STRING -inf\n", nullptr},
    {"BeyondFloatRangeIsString", "A 1e39\nB -4e38\nC 1e-50", "A STRING 1e39\nB STRING -4e38\nC STRING 1e-50\n", nullptr},
    {"QuotesAreText", "Say \"hi\"", "Say STRING \"hi\"\n", nullptr},
    {"LaterKeyReplaces", "A 1\nB 2\nA 3", "A INT 3\nB INT 2\n", nullptr},
    {"KeysAreCaseSensitive", "speed 1\nSpeed 2", "speed INT 1\nSpeed INT 2\n", nullptr},
    {"NonAsciiTaken", "Name Café", "Name STRING Café\n", nullptr},
    // Not taken into the first key, where it would make "Scene" unknown.
    {"ByteOrderMark", "\xEF\xBB\xBFScene Menu", nullptr, "The file starts with a UTF-8 byte-order mark"},
};

// GoogleTest finds this function by its name and uses it to show a case by name; otherwise it
// would print the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TextLoaderRead : public testing::TestWithParam<ReadCase> {};

TEST_P(TextLoaderRead, StoresOrFails) {
    const ReadCase& c = GetParam();
    DicDictionary dict;
    if (c.error) {
        try {
            TextLoader::LoadText(c.text, dict);
            // FAIL leaves the test by returning, not by throwing, so the handler below does not
            // catch it.
            FAIL() << "read succeeded: " << Dump(dict);
        } catch (const DataError& e) {
            // With a start position of 0, rfind can match just at the beginning, so this tests for
            // a prefix and leaves the rest of the message open.
            EXPECT_EQ(e.message().rfind(c.error, 0), 0u) << e.message();
        }
    } else {
        TextLoader::LoadText(c.text, dict);
        EXPECT_EQ(Dump(dict), c.entries);
    }
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, TextLoaderRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(TextLoaderReadFailure, CarriesLineAndFileAndKeepsWhatWasRead) {
    DicDictionary dict;
    try {
        TextLoader::LoadText("A 1\n// note\nC [1, 2\nD 4\n", dict, "Shared.txt");
        FAIL() << "read succeeded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.file(), "Shared.txt");
        EXPECT_EQ(std::string(e.what()).rfind("Shared.txt:3: Did not read ] in the following ", 0), 0u) << e.what();
    }
    // A failure does not roll back: A and the two elements of the open list stay in the
    // dictionary. D comes after the failure and is never read.
    EXPECT_EQ(Dump(dict), "A INT 1\nC LIST\nC[0] INT 1\nC[1] INT 2\n");
}

TEST(TextLoaderReadFailure, WithoutFileNameNamesTheLine) {
    DicDictionary dict;
    try {
        TextLoader::LoadText("A 1\r\nB\r\n", dict);
        FAIL() << "read succeeded";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
    }
}

// A reader that calls itself for each level without a limit would run out of stack here and crash
// the whole test program. The nesting must end in an ordinary DataError instead.
TEST(TextLoaderReadFailure, DeepNestingIsRejectedNotOverflowed) {
    std::string text = "Deep ";
    // Each round opens one more dictionary inside the last, giving 100000 levels in about 400000
    // characters.
    for (int n = 0; n < 100000; ++n) text += "[#a:";
    DicDictionary dict;
    EXPECT_THROW(TextLoader::LoadText(text, dict), DataError);
}

TEST(TextLoaderRead, AddsToTheDictionaryWithoutClearingIt) {
    DicDictionary dict;
    std::vector<std::string> warnings;
    TextLoader::LoadText("A 1\nB 2", dict, "", &warnings);
    // Reads into the same dictionary. B takes the new value in its old position, C is added at the
    // end, and A is untouched. Repeats are looked for within one text, so B gives no warning here.
    TextLoader::LoadText("B 3\nC 4", dict, "", &warnings);
    EXPECT_EQ(Dump(dict), "A INT 1\nB INT 3\nC INT 4\n");
    EXPECT_TRUE(warnings.empty()) << "a second text may replace what the first gave (a save over Globals)";
}

TEST(TextLoaderRead, AKeyGivenTwiceInOnePlaceKeepsTheLaterValueAndWarns) {
    const struct {
        const char* text;
        const char* entries;
        // Compared as a whole, in the order of reading: the inner Cfg.b.c is finished before the
        // second Cfg.a is met, so its warning comes first.
        std::vector<std::string> warnings;
    } cases[] = {
        {"A 1\nB 2\nA 3", "A INT 3\nB INT 2\n", {"Shared.txt:3: A is given again; it replaces the one of line 1"}},
        {"A 1\nA 2\nA 3", "A INT 3\n",
         {"Shared.txt:2: A is given again; it replaces the one of line 1",
          "Shared.txt:3: A is given again; it replaces the one of line 2"}},
        {"Car_Begin\nSpeed 5\n// faster\nSpeed 6\nCar_End", "Car DICT\nCar.Speed INT 6\n",
         {"Shared.txt:4: Car.Speed is given again; it replaces the one of line 2"}},
        {"Cfg [#a:1, #b:[#c:1, #c:2], #a:3]", "Cfg DICT\nCfg.a INT 3\nCfg.b DICT\nCfg.b.c INT 2\n",
         {"Shared.txt:1: Cfg.b.c is given again; it replaces the one of line 1",
          "Shared.txt:1: Cfg.a is given again; it replaces the one of line 1"}},
        // A section given again replaces the whole first one: its keys are not repeats.
        {"Car_Begin\nSpeed 5\nCar_End\nCar_Begin\nSpeed 6\nCar_End", "Car DICT\nCar.Speed INT 6\n",
         {"Shared.txt:4: The section Car is given again; it replaces the one of line 1"}},
        {"Car_Begin\nSpeed 5\nCar_End\nBike_Begin\nSpeed 3\nBike_End\nSpeed 1",
         "Car DICT\nCar.Speed INT 5\nBike DICT\nBike.Speed INT 3\nSpeed INT 1\n", {}},
        {"Pos [1, 1, 1]", "Pos LIST\nPos[0] INT 1\nPos[1] INT 1\nPos[2] INT 1\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both the dictionary and the warnings start empty for each case, since LoadText adds to
        // what it is given.
        DicDictionary dict;
        std::vector<std::string> warnings;
        TextLoader::LoadText(c.text, dict, "Shared.txt", &warnings);
        EXPECT_EQ(Dump(dict), c.entries);
        EXPECT_EQ(warnings, c.warnings);
    }
    // Without a list to take them, the warnings are logged.
    eng::LogCapture log;
    DicDictionary dict;
    // The fourth argument is left out, which sends the warning to the log with the same wording as
    // in the list.
    TextLoader::LoadText("A 1\nA 2", dict, "Globals.txt");
    EXPECT_TRUE(log.Contains("Globals.txt:2: A is given again; it replaces the one of line 1"));
}

}  // namespace
}  // namespace brakk
