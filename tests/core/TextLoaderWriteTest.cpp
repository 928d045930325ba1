// Writing the data-file format, and what survives a write-read cycle.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/data/DataError.h"
#include "core/data/TextLoader.h"
#include "engine/log/Log.h"

namespace brakk {
namespace {

using Kind = DicEntry::EntryType;

DicEntryPtr ListOf(std::initializer_list<DicEntryPtr> items) {
    auto list = DicEntry::MakeList();
    for (const auto& item : items) list->l().push_back(item);
    return list;
}

// A float keeps a decimal point even when it is whole, 5.0f giving 5.0, because bare digits would
// come back as an INT. Plain notation ends just below 1e7, so 9999999.0 is still written out, and
// at the small end 0.0001 is plain while 1.5e-05 is not.
TEST(TextLoaderWrite, ValueForms) {
    auto inner = DicEntry::MakeDict();
    inner->d().Set("c", DicEntry::Make("on"));
    auto dict = DicEntry::MakeDict();
    dict->d().Set("a", DicEntry::Make(1));
    dict->d().Set("b", inner);
    dict->d().Set("d", ListOf({DicEntry::Make(1), DicEntry::Make(2.5f)}));

    const struct {
        DicEntryPtr entry;
        const char* text;
    } cases[] = {
        {DicEntry::Make(true), "true"},
        {DicEntry::Make(false), "false"},
        {DicEntry::Make(-42), "-42"},
        {DicEntry::Make(5.0f), "5.0"},
        {DicEntry::Make(0.25f), "0.25"},
        {DicEntry::Make(-0.5f), "-0.5"},
        {DicEntry::Make(0.1f), "0.1"},
        {DicEntry::Make(123456.7f), "123456.7"},
        {DicEntry::Make(9999999.0f), "9999999.0"},
        {DicEntry::Make(0.0001f), "0.0001"},
        {DicEntry::Make(1e7f), "1.0e+07"},
        {DicEntry::Make(-2.5e9f), "-2.5e+09"},
        {DicEntry::Make(1.5e-5f), "1.5e-05"},
        {DicEntry::Make(0.0f), "0.0"},
        {DicEntry::Make("Hello World"), "Hello World"},
        {dict, "[#a:1,#b:[#c:on],#d:[1,2.5]]"},
        {DicEntry::MakeList(), "[]"},
        {ListOf({DicEntry::Make("x"), DicEntry::Make(true)}), "[x,true]"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLoader::ValueText(*c.entry), c.text);
}

// An empty list is written as [], as ValueForms shows, but an empty dictionary has no form and
// throws. FAIL leaves the test when nothing is thrown, so the message is compared only on the way
// through the catch.
TEST(TextLoaderWrite, EmptyDictionaryCannotBeWritten) {
    try {
        (void)TextLoader::ValueText(*DicEntry::MakeDict());
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "Attempted to write an empty dictionary, this is currently not possible.");
    }
}

// The keys are set as Cash, Music, Quality, but the output must follow the list, Quality then
// Cash. Music is in the dictionary and not in the list, so it is not written. The last line ends
// in a line break too.
TEST(TextLoaderWrite, WritesTheSaveListInItsOrder) {
    DicDictionary dict;
    dict.Set("Cash", DicEntry::Make(250));
    dict.Set("Music", DicEntry::Make(true));
    dict.Set("Quality", DicEntry::Make("Simple"));
    EXPECT_EQ(TextLoader::SaveText(dict, {"Quality", "Cash"}), "Quality Simple\r\nCash 250\r\n");
}

// With no second argument the names come from the dictionary's own SaveList entry. That list names
// itself here, so it is written like any other value and would be found again by the next reader.
TEST(TextLoaderWrite, TakesTheSaveListFromTheDictionary) {
    DicDictionary dict;
    dict.Set("SaveList", ListOf({DicEntry::Make("Music"), DicEntry::Make("SaveList")}));
    dict.Set("Music", DicEntry::Make(false));
    EXPECT_EQ(TextLoader::SaveText(dict), "Music false\r\nSaveList [Music,SaveList]\r\n");
}

TEST(TextLoaderWrite, WithoutAnySaveListFails) {
    DicDictionary dict;
    dict.Set("Music", DicEntry::Make(false));
    try {
        (void)TextLoader::SaveText(dict);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "TextLoader::saveText, no save list was given or found");
    }
}

TEST(TextLoaderWrite, MissingKeysAreLoggedAndSkipped) {
    DicDictionary dict;
    dict.Set("Cash", DicEntry::Make(3));
    // Created before the call, since it has to be in place when the lines are logged. Gone and
    // Lost give one line each, and Cash between them is still written.
    eng::LogCapture log;
    EXPECT_EQ(TextLoader::SaveText(dict, {"Gone", "Cash", "Lost"}), "Cash 3\r\n");
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains(
        "TextLoader::saveText, property Gone was not found in given dictionary! Saving of this property is skipped."));
    EXPECT_TRUE(log.Contains("property Lost was not found"));
}

TEST(TextLoaderWrite, AllKeysAbsentGivesEmptyText) {
    DicDictionary dict;
    eng::LogCapture log;
    EXPECT_EQ(TextLoader::SaveText(dict, {"A", "B", "C"}), "");
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(TextLoaderRoundTrip, EveryKindReadsBackAsWritten) {
    DicDictionary dict;
    auto record = DicEntry::MakeDict();
    record->d().Set("speed", DicEntry::Make(3.0f));
    record->d().Set("name", DicEntry::Make("Tank"));
    record->d().Set("offset", ListOf({DicEntry::Make(0.0f), DicEntry::Make(-1.5f), DicEntry::Make(2)}));
    dict.Set("Flag", DicEntry::Make(true));
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, so its
    // negation would be of a wider type.
    dict.Set("Count", DicEntry::Make(-2147483647 - 1));
    dict.Set("Gain", DicEntry::Make(3.0f));
    dict.Set("Tiny", DicEntry::Make(1.17549435e-38f));
    dict.Set("Huge", DicEntry::Make(3.4028235e38f));
    dict.Set("Version", DicEntry::Make("1.2.3"));
    dict.Set("Record", record);
    dict.Set("Names", ListOf({DicEntry::Make("ShopItem1"), DicEntry::Make("ShopItem4")}));
    dict.Set("Empty", DicEntry::MakeList());
    std::vector<std::string> keys;
    for (const auto& [key, entry] : dict) keys.push_back(key);

    std::string text = TextLoader::SaveText(dict, keys);
    DicDictionary back;
    TextLoader::LoadText(text, back);
    // Comparing texts catches a changed kind: had Gain come back as the INT 3, the second write
    // would give 3 instead of 3.0. The checks below then look at the values themselves.
    EXPECT_EQ(TextLoader::SaveText(back, keys), text);
    EXPECT_EQ(back.Get("Gain").type(), Kind::FLOAT);
    EXPECT_EQ(back.Get("Tiny").f(), 1.17549435e-38f);
    EXPECT_EQ(back.Get("Huge").f(), 3.4028235e38f);
    EXPECT_EQ(back.Get("Record").d().Get("offset").l()[2]->i(), 2);
    EXPECT_EQ(back.Get("Version").s(), "1.2.3");
}

TEST(TextLoaderRoundTrip, RandomFloatsReadBackBitForBitAsFloat) {
    std::mt19937 random(20261223);
    // The default bounds run from 0 to the largest uint32_t, so the odd rounds can hit any float
    // pattern, among them subnormals and negative zero. The even rounds stay within a thousand of
    // zero.
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_real_distribution<float> ordinary(-1000.0f, 1000.0f);
    for (int n = 0; n < 20000; ++n) {
        float value = n % 2 ? std::bit_cast<float>(bits(random)) : ordinary(random);
        // Infinity and NaN turn up in about one of 256 raw patterns, and the writer refuses both.
        if (!std::isfinite(value)) continue;
        DicDictionary dict;
        dict.Set("V", DicEntry::Make(value));
        std::string text = TextLoader::SaveText(dict, {"V"});
        DicDictionary back;
        TextLoader::LoadText(text, back);
        const DicEntry& read = back.Get("V");
        ASSERT_EQ(read.type(), Kind::FLOAT) << text;
        // Bits are compared because == calls 0.0 and -0.0 equal and would miss a lost sign.
        ASSERT_EQ(std::bit_cast<uint32_t>(read.f()), std::bit_cast<uint32_t>(value)) << text;
    }
}

// A message names the path to the value, with a dot into a dictionary and an index into a list:
// Medals.Medal1, Items[1]. Some cases give just the end of the message, the reason, so the
// expected text is searched for and not compared whole.
TEST(TextLoaderWrite, RefusesWhatWouldReadBackDifferently) {
    auto listOfList = ListOf({DicEntry::Make("a"), DicEntry::MakeList()});
    auto nested = DicEntry::MakeDict();
    nested->d().Set("Medal1", DicEntry::Make("x,y"));
    auto badKey = DicEntry::MakeDict();
    badKey->d().Set("a b", DicEntry::Make(1));
    const struct {
        const char* key;
        DicEntryPtr entry;
        const char* message;
    } cases[] = {
        {"Name", DicEntry::Make("a,b"), "Cannot write Name: the text \"a,b\" would not read back as the same text: it holds a comma"},
        {"Name", DicEntry::Make("a//b"), "it holds //"},
        {"Name", DicEntry::Make("a]b"), "it holds a ]"},
        {"Name", DicEntry::Make("[a"), "it begins with ["},
        {"Name", DicEntry::Make("two\r\nlines"), "it holds a line break"},
        {"Name", DicEntry::Make(" padded"), "it begins or ends with a blank"},
        {"Name", DicEntry::Make(""), "it is empty"},
        {"Name", DicEntry::Make("12"), "it reads as a INT"},
        {"Name", DicEntry::Make("True"), "it reads as a BOOL"},
        {"Name", DicEntry::Make("1.5"), "it reads as a FLOAT"},
        {"Name", DicEntry::Make("Shop_Begin"), "Cannot write Name: _Begin in a line would read as a section"},
        {"Shop_Begin", DicEntry::Make(1), "Cannot write Shop_Begin: _Begin"},
        {"Gain", DicEntry::Make(std::numeric_limits<float>::infinity()), "Cannot write Gain: a float that is not finite"},
        {"Gain", DicEntry::Make(std::nanf("")), "a float that is not finite"},
        {"Medals", nested, "Cannot write Medals.Medal1: the text \"x,y\""},
        {"Items", ListOf({DicEntry::Make("ok"), DicEntry::Make("a,b")}), "Cannot write Items[1]: "},
        {"Items", listOfList, "Cannot write Items[1]: a list cannot hold a list"},
        {"Items", ListOf({DicEntry::Make("#tag")}), "Cannot write Items[0]: a list cannot begin with a text that begins with #"},
        {"Record", badKey, "Cannot write Record.a b: the key \"a b\" cannot be read back"},
        {"Two words", DicEntry::Make(1), "Cannot write Two words: the key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DicDictionary dict;
        // A value that can be written comes first, so a refusal has to void the whole text and not
        // merely drop the one line.
        dict.Set("Cash", DicEntry::Make(5));
        dict.Set(c.key, c.entry);
        try {
            std::string text = TextLoader::SaveText(dict, {"Cash", c.key});
            ADD_FAILURE() << "written as " << text;
        } catch (const DataError& e) {
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

// Whatever the writer accepts reads back as the same text.
TEST(TextLoaderRoundTrip, AcceptedTextsReadBackTheSame) {
    // Random joins of these reach combinations a fixed table would not list: 1, . and 1 make 1.1,
    // which reads as a FLOAT, and / twice makes //.
    const char* const pieces[] = {"a", "Z", " ", "\t", ",", "]", "[", "/", "//", "_Begin", "_End", "#", ":", "1",
                                  "-", ".", "e", "true", "False", "inf", "\xc3\xa9", "\"", "\\"};
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(1, 5);
    int accepted = 0;
    for (int n = 0; n < 5000; ++n) {
        std::string text;
        for (size_t k = length(random); k > 0; --k) text += pieces[pick(random)];
        DicDictionary dict;
        dict.Set("Value", DicEntry::Make(text));
        // The text has to be acceptable in both places for the round to count. One that begins
        // with # is refused as the first item of a list, even if Value would take it.
        dict.Set("Items", ListOf({DicEntry::Make(text)}));
        std::string written;
        try {
            written = TextLoader::SaveText(dict, {"Value", "Items"});
        } catch (const DataError& e) {
            // rfind limited to position 0 is a starts-with test. The refusal must come from the
            // writer's own checks; any other DataError fails the test.
            ASSERT_EQ(e.message().rfind("Cannot write ", 0), 0u) << e.message();
            continue;
        }
        ++accepted;
        DicDictionary back;
        TextLoader::LoadText(written, back);
        ASSERT_EQ(back.Get("Value").type(), Kind::STRING) << written;
        ASSERT_EQ(back.Get("Value").s(), text) << written;
        ASSERT_EQ(back.Get("Items").strings(), std::vector<std::string>{text}) << written;
    }
    // A writer that refused everything would pass the loop without one comparison, so at least 501
    // of the 5000 texts must get through.
    EXPECT_GT(accepted, 500) << "the table exercises both sides";
}

}  // namespace
}  // namespace brakk
