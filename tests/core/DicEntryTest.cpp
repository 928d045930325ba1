// The variant value: strict reads, kind-keeping writes, shared containers, ordered dictionaries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data/DataError.h"
#include "core/data/DicDictionary.h"
#include "core/data/DicEntry.h"

namespace brakk {
namespace {

using Kind = DicEntry::EntryType;

// The order is BOOL, INT, FLOAT, STRING, DICT, LIST. The tests of the constructors and of
// IsComplexProp compare against lists in this same order, so a change here has to be made there
// too. Every call makes new entries.
std::vector<DicEntryPtr> OneOfEachKind() {
    return {DicEntry::Make(true), DicEntry::Make(7), DicEntry::Make(2.5f), DicEntry::Make("text"),
            DicEntry::MakeDict(), DicEntry::MakeList()};
}

TEST(DicEntry, ConstructorsSetTheKind) {
    std::vector<Kind> kinds;
    for (const auto& e : OneOfEachKind()) kinds.push_back(e->type());
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BOOL, Kind::INT, Kind::FLOAT, Kind::STRING, Kind::DICT, Kind::LIST}));
}

// Every accessor is tried on every kind: of the 36 pairs the 6 matching ones succeed and the other
// 30 must throw. The message names the kind that was asked for, not the one stored, so reading a
// text with i() says "int".
TEST(DicEntry, EachReadAccessorAcceptsOnlyItsOwnKind) {
    struct Accessor {
        Kind kind;
        const char* message;
        std::function<void(const DicEntry&)> read;
    };
    const Accessor accessors[] = {
        {Kind::BOOL, "Got uninitialized boolean", [](const DicEntry& e) { (void)e.b(); }},
        {Kind::INT, "Got uninitialized int", [](const DicEntry& e) { (void)e.i(); }},
        {Kind::FLOAT, "Got uninitialized float", [](const DicEntry& e) { (void)e.f(); }},
        {Kind::STRING, "Got uninitialized string", [](const DicEntry& e) { (void)e.s(); }},
        {Kind::DICT, "Got uninitialized dictionary", [](const DicEntry& e) { (void)e.d(); }},
        {Kind::LIST, "Got uninitialized list", [](const DicEntry& e) { (void)e.l(); }},
    };
    for (const auto& entry : OneOfEachKind()) {
        for (const auto& accessor : accessors) {
            // The trace names the pair in any failure below, which is needed because a failed
            // check does not end the loops.
            SCOPED_TRACE(std::string(DicEntry::TypeName(entry->type())) + " read as " +
                         DicEntry::TypeName(accessor.kind));
            if (entry->type() == accessor.kind) {
                EXPECT_NO_THROW(accessor.read(*entry));
                continue;
            }
            try {
                accessor.read(*entry);
                ADD_FAILURE() << "read of the wrong kind succeeded";
            } catch (const DataError& e) {
                EXPECT_EQ(e.message(), accessor.message);
            }
        }
    }
}

TEST(DicEntry, ReadsReturnTheStoredValues) {
    EXPECT_TRUE(DicEntry(true).b());
    EXPECT_EQ(DicEntry(-12).i(), -12);
    EXPECT_EQ(DicEntry(0.25f).f(), 0.25f);
    EXPECT_EQ(DicEntry("Level").s(), "Level");
}

// An INT is not widened to a float, so a data text has to say 2.0 where a float is read.
TEST(DicEntry, WholeNumberIntIsNoFloat) {
    EXPECT_THROW((void)DicEntry(2).f(), DataError);
}

TEST(DicEntry, WritesKeepTheKind) {
    DicEntry entry(1.5f);
    // A write through the setter of another kind does not throw, but it has no effect either: the
    // entry stays a FLOAT of 1.5 and still refuses to be read as an int. Only the setter of the
    // entry's own kind changes the value.
    entry.i(3);
    EXPECT_EQ(entry.type(), Kind::FLOAT);
    EXPECT_EQ(entry.f(), 1.5f);
    EXPECT_THROW((void)entry.i(), DataError);
    entry.f(4.0f);
    EXPECT_EQ(entry.f(), 4.0f);
}

// Copying an entry copies a text but only the reference to a dictionary or list. What is added
// through the copy therefore appears in the original too, while "b" written to the copied text
// leaves "a" in place.
TEST(DicEntry, CopiesShareTheirContainer) {
    auto dict = DicEntry::MakeDict();
    DicEntry dictCopy(*dict);
    dictCopy.d().Set("a", DicEntry::Make(1));
    EXPECT_EQ(dict->d().Get("a").i(), 1);

    auto list = DicEntry::MakeList();
    DicEntry listCopy(*list);
    listCopy.l().push_back(DicEntry::Make(2));
    EXPECT_EQ(list->l().size(), 1u);

    DicEntry text("a");
    DicEntry textCopy(text);
    textCopy.s("b");
    EXPECT_EQ(text.s(), "a");
}

// One element that is not a text makes the whole call throw; it is not skipped. An entry that is
// no list throws as well, even if it is itself a text.
TEST(DicEntry, StringsReadsAListOfTextsInOrderAndRefusesAnyOtherElement) {
    DicEntryPtr list = DicEntry::MakeList();
    list->l().push_back(DicEntry::Make("Tank"));
    list->l().push_back(DicEntry::Make("Car"));
    EXPECT_EQ(list->strings(), (std::vector<std::string>{"Tank", "Car"}));
    list->l().push_back(DicEntry::Make(3));
    EXPECT_THROW((void)list->strings(), DataError);
    EXPECT_THROW((void)DicEntry::Make("Tank")->strings(), DataError);
}

TEST(DicEntry, ComplexKinds) {
    std::vector<bool> complex;
    for (const auto& e : OneOfEachKind()) complex.push_back(e->IsComplexProp());
    EXPECT_EQ(complex, (std::vector<bool>{false, false, false, false, true, true}));
}

// Small and large dictionaries take different lookup paths; both must behave alike.
class DicDictionarySizes : public testing::TestWithParam<int> {};

std::vector<std::string> Keys(const DicDictionary& dict) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : dict) keys.push_back(key);
    return keys;
}

// The keys go in counting down, so with 3 they are k3, k2, k1. This differs from sorted order, and
// a dictionary that sorted its keys would fail.
TEST_P(DicDictionarySizes, KeepsInsertionOrderAndPlaceOnReplace) {
    DicDictionary dict;
    std::vector<std::string> expected;
    for (int n = GetParam(); n > 0; --n) {
        std::string key = "k" + std::to_string(n);
        dict.Set(key, DicEntry::Make(n));
        expected.push_back(key);
    }
    dict.Set("k1", DicEntry::Make(100));
    EXPECT_EQ(Keys(dict), expected);
    EXPECT_EQ(dict.Get("k1").i(), 100);
    // Keys are case sensitive, and Find answers a missing key with null where Get throws.
    EXPECT_EQ(dict.Find("K1"), nullptr);

    EXPECT_TRUE(dict.Remove("k2"));
    // The keys count down to k1, so k2 is always second from the end. This needs a parameter of at
    // least 2.
    expected.erase(expected.end() - 2);
    EXPECT_FALSE(dict.Remove("k2"));
    EXPECT_EQ(Keys(dict), expected);
    // k1 stood behind the removed key and has moved up one place; lookup must still reach it and,
    // at the end, its replaced value of 100.
    for (const auto& key : expected) EXPECT_TRUE(dict.Contains(key)) << key;
    dict.Set("new", DicEntry::Make(0));
    EXPECT_EQ(Keys(dict).back(), "new");
    EXPECT_EQ(dict.Get("k1").i(), 100);
}

// Each number is how many keys go in at first. The test then removes one and adds one, so 12 drops
// to 11 and returns to 12.
INSTANTIATE_TEST_SUITE_P(Sizes, DicDictionarySizes, testing::Values(3, 11, 12, 40));

// The dictionaries hold the entry by reference, so a write through one is seen through the other.
TEST(DicDictionary, SameEntryInTwoDictionaries) {
    DicDictionary a, b;
    auto entry = DicEntry::Make(1.0f);
    a.Set("Volume", entry);
    b.Set("Volume", entry);
    a.Get("Volume").f(0.5f);
    EXPECT_EQ(b.Get("Volume").f(), 0.5f);
}

// message() is the bare text. In the registry tests the same words arrive through what() with the
// file name in front.
TEST(DicDictionary, GetOfMissingKeyFailsWithTheKey) {
    DicDictionary dict;
    try {
        dict.Get("Cash");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "Key Cash not found");
    }
}

}  // namespace
}  // namespace brakk
