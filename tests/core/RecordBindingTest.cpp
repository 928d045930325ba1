// Binding records from data by field name, checking them, and looking them up in Shared.
#include <gtest/gtest.h>

#include "core/GenericFunctionsScript.h"
#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/SharedRecords.h"
#include "core/data/TextLoader.h"
#include "support/GameFixture.h"

namespace brakk {
namespace {

// Checks how records are filled from parsed data. A record lists its fields in Reflect, and the
// binder visits them in that order, taking the entry whose key matches each name. Four ways of
// using it are covered: a binding that throws at the first wrong kind, a check that gathers every
// problem, a strict form that needs each key, and lookups by type name in a section of Shared. The
// test records come first, and Record turns a line of text into the dictionary they are bound
// from.
enum class TestVehicleType { Unkown, Helicopter, Tank, Car };
// Gives the enum's member names to the binder, which matches text against them exactly: Tank is
// found, tank is an error.
BRAKK_ENUM(TestVehicleType, Unkown, Helicopter, Tank, Car)

struct TestInner {
    float speed = 1.0f;
    template <class V>
    void Reflect(V& v) { v("speed", speed); }
};

struct TestBaseRecord {
    std::string prefab = "None";
    template <class V>
    void Reflect(V& v) { v("prefab", prefab); }
};

// One field for each kind the binder knows. The defaults differ from the values used in the tests,
// so a field that was not bound shows up.
struct TestRecord : TestBaseRecord {
    bool dynamic = false;
    int score = 10;
    float speed = 13.0f;
    std::string sound = "None";
    std::vector<std::string> spawners = {"None"};
    eng::Vec2 range{0, 1};
    eng::Vec3 offset{1, 2, 3};
    TestVehicleType type = TestVehicleType::Unkown;
    eng::Color tint = eng::Color::White();
    eng::Vec4 extra{1, 1, 1, 1};
    TestInner inner;
    std::vector<int> counts = {4};
    std::vector<bool> flags;
    eng::LayerMask mask = 0;
    eng::TemplateRef prefabPath;
    // A reference to a live object cannot come from data; the check warns when an entry names this
    // field.
    eng::Ref<eng::GameObject> target;
    float untouched = 7.0f;

    template <class V>
    void Reflect(V& v) {
        // The base is visited by an explicit call. Without it prefab would never be bound, and a
        // #prefab entry would count as naming no field.
        TestBaseRecord::Reflect(v);
        v("dynamic", dynamic);
        v("score", score);
        v("speed", speed);
        v("sound", sound);
        v("spawners", spawners);
        v("range", range);
        v("offset", offset);
        v("type", type);
        v("tint", tint);
        v("extra", extra);
        v("inner", inner);
        v("counts", counts);
        v("flags", flags);
        v("mask", mask);
        v("prefabPath", prefabPath);
        v("target", target);
        v("untouched", untouched);
    }
};

// Reads the fields as the value of a single key R and returns that inner dictionary by value, as
// the local one ends with the call.
DicDictionary Record(const std::string& fields) {
    DicDictionary dict;
    TextLoader::LoadText("R " + fields, dict);
    return dict.Get("R").d();
}

TEST(RecordBinding, EveryBoundKindTakesItsEntry) {
    TestRecord r;
    // Holds some surplus on purpose: a third number for range, a fourth for offset, and #speedy,
    // which names no field. A plain binding passes over them without an error.
    DicDictionary d = Record(
        "[#prefab:Tank, #dynamic:true, #score:250, #speed:3.0, #sound:Weapons/Shot, #spawners:[EnemySoldier, Random], "
        "#range:[0.5, 2.5, 9.0], #offset:[0.0, -1.5, 4.0, 8.0], #type:Tank, #tint:[1.0, 0.0, 0.0], #extra:[0.0, 0.0, "
        "0.0, 0.0], #inner:[#speed:9.0], #counts:[1, 2], #flags:[true, false], "
        "#mask:-1, #prefabPath:Prefabs/Tank_Prefab, #speedy:1.0]");
    TestRecord& same = GenericFunctionsScript::ParseDictionaryToClass(d, r);
    EXPECT_EQ(&same, &r);
    EXPECT_EQ(r.prefab, "Tank");
    EXPECT_TRUE(r.dynamic);
    EXPECT_EQ(r.score, 250);
    EXPECT_EQ(r.speed, 3.0f);
    EXPECT_EQ(r.sound, "Weapons/Shot");
    EXPECT_EQ(r.spawners, (std::vector<std::string>{"EnemySoldier", "Random"}));
    // A vector takes the numbers it needs from the front: 0.5 and 2.5 are used and 9.0 is dropped.
    EXPECT_EQ(r.range, (eng::Vec2{0.5f, 2.5f}));
    EXPECT_EQ(r.offset, (eng::Vec3{0.0f, -1.5f, 4.0f}));
    EXPECT_EQ(r.type, TestVehicleType::Tank);
    // Three numbers are enough for a colour; the alpha comes out as 1.
    EXPECT_EQ(r.tint, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(r.extra, (eng::Vec4{0, 0, 0, 0}));
    EXPECT_EQ(r.inner.speed, 9.0f);
    EXPECT_EQ(r.counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(r.mask, eng::kAllLayers) << "an INT holds all 32 bits";
    EXPECT_EQ(r.prefabPath.path, "Prefabs/Tank_Prefab");
    // The data has no entry for this field, so it keeps its default.
    EXPECT_EQ(r.untouched, 7.0f);
}

// Kinds are not converted into one another: 3 is an INT and does not fit a float, 3.0 is a FLOAT
// and does not fit an int. A mask has to be written in decimal, because 0xE401 is read as a
// string.
TEST(RecordBinding, WrongKindsAndUnknownMembersFail) {
    const struct {
        const char* fields;
        const char* error;
    } cases[] = {
        {"[#speed:3]", "speed: Got uninitialized float"},
        {"[#score:3.0]", "score: Got uninitialized int"},
        {"[#dynamic:1]", "dynamic: Got uninitialized boolean"},
        {"[#sound:12]", "sound: Got uninitialized string"},
        {"[#spawners:None]", "spawners: Got uninitialized list"},
        {"[#spawners:[A, 2]]", "spawners: Got uninitialized string"},
        {"[#offset:[1, 2, 3]]", "offset: Got uninitialized float"},
        {"[#offset:[1.0, 2.0]]", "offset: A 3-vector needs at least 3 elements"},
        {"[#offset:[1.0]]", "offset: A 3-vector needs at least 3 elements"},
        {"[#tint:[1.0]]", "tint: A colour needs at least 3 elements"},
        {"[#range:[1.0]]", "range: A 2-vector needs at least 2 elements"},
        {"[#type:tank]", "type: tank is no member of the enumeration of type"},
        {"[#type:3]", "type: Got uninitialized string"},
        {"[#inner:[#speed:1]]", "inner: speed: Got uninitialized float"},
        {"[#counts:[1, 2.0]]", "counts: [1]: Got uninitialized int"},
        {"[#flags:[true, 0]]", "flags: Got uninitialized boolean"},
        {"[#extra:[1.0, 2.0, 3.0]]", "extra: A 4-vector needs at least 4 elements"},
        {"[#mask:0xE401]", "mask: Got uninitialized int"},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so nothing bound by an earlier one is carried along.
        TestRecord r;
        try {
            GenericFunctionsScript::ParseDictionaryToClass(Record(c.fields), r);
            // Marks the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.fields << " bound";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), c.error) << c.fields;
        }
    }
}

// Binding is not undone on failure. Score is visited first and becomes 5, speed fails because 2 is
// an INT, and sound, which comes after it, is never reached.
TEST(RecordBinding, FieldsBeforeAFailureKeepTheirNewValues) {
    TestRecord r;
    EXPECT_THROW(GenericFunctionsScript::ParseDictionaryToClass(Record("[#score:5, #speed:2, #sound:Boom]"), r),
                 DataError);
    EXPECT_EQ(r.score, 5);
    EXPECT_EQ(r.sound, "None");
}

TEST(RecordBinding, CheckReportsEveryProblemAndUnknownKeys) {
    // Check does not throw and goes on after a problem, so one call reports them all. It gets a
    // temporary record, as just the messages are of interest.
    RecordCheck check = RecordBinder::Check(
        Record("[#speed:3, #score:1.5, #prefab:Car, #inner:[#speed:1, #sped:2.0], #target:Tank, #Speed:1.0]"), TestRecord());
    // Errors follow the order of the fields in Reflect, not that of the data: score comes before
    // speed although the text gives speed first. Nested fields are named with a dot.
    EXPECT_EQ(check.errors, (std::vector<std::string>{"score: Got uninitialized int", "speed: Got uninitialized float",
                                                      "inner.speed: Got uninitialized float"}));
    // Keys are case-sensitive, so Speed is unknown although speed is a field.
    EXPECT_EQ(check.warnings, (std::vector<std::string>{"inner.sped: names no field",
                                                        "target: the field's type is not read from data",
                                                        "Speed: names no field"}));
    EXPECT_TRUE(RecordBinder::Check(Record("[#speed:3.0]"), TestRecord()).errors.empty());
}

struct TestSettings {
    int cash = 1;
    bool sfx = true;
    template <class V>
    void Reflect(V& v) {
        // The string is the key looked for in the data; it need not equal the member's name.
        v("Cash", cash);
        v("SFX", sfx);
    }
};

TEST(RecordBinding, AStrictBindingNeedsEveryKey) {
    TestSettings settings;
    try {
        RecordBinder::BindStrict(Record("[#Cash:5]"), settings);
        ADD_FAILURE() << "bound without SFX";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "Key SFX not found");
    }
    // The strict check reports a wrong kind and a missing key together. The surplus key Other is
    // not among the errors.
    EXPECT_EQ(RecordBinder::CheckStrict(Record("[#Cash:5.0, #Other:1]"), settings).errors,
              (std::vector<std::string>{"Cash: Got uninitialized int", "Key SFX not found"}));
}

struct TestShopRecord {
    int CashPrice = 0;
    template <class V>
    void Reflect(V& v) { v("CashPrice", CashPrice); }
};

const SharedSection<TestShopRecord> TestShopItems{"TestShopItems"};
// Naming a section that does not exist does no harm here; the error comes when something is looked
// up in it.
const SharedSection<TestShopRecord> NoSuchSection{"NoSuchTestSection"};

// These tests need the game fixture because Data::Initialize fills data shared by the whole game.
class SharedLookup : public test::GameTest {};

TEST_F(SharedLookup, FindsTheRecordOfATypeName) {
    Data::Initialize(test::TestGlobals(), "TestShopItems_Begin\r\nShopItem1 [#CashPrice:500]\r\nTestShopItems_End\r\n");
    TestShopRecord found;
    EXPECT_TRUE(TestShopItems.Bind("ShopItem1", found));
    EXPECT_EQ(found.CashPrice, 500);
    EXPECT_EQ(TestShopItems.Get("ShopItem1").CashPrice, 500);
    TestShopRecord missing{42};
    // A missing record is an ordinary answer: Bind returns false and leaves the record as it was,
    // so the 42 stays. Get has no record to leave alone and returns one with its defaults.
    EXPECT_FALSE(TestShopItems.Bind("ShopItem2", missing));
    EXPECT_EQ(missing.CashPrice, 42);
    EXPECT_EQ(TestShopItems.Get("ShopItem2").CashPrice, 0) << "the defaults";
    try {
        // A missing section, unlike a missing record, throws.
        NoSuchSection.Bind("ShopItem1", missing);
        ADD_FAILURE() << "a section Shared lacks is an error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "Data/Shared.txt: there is no section NoSuchTestSection");
    }

    const auto& registered = SharedRecords::Registered();
    // The section constant declared above is listed without any further call, along with its
    // record class and the field names taken from Reflect.
    auto it = std::find_if(registered.begin(), registered.end(), [](const auto& b) { return b.section == "TestShopItems"; });
    ASSERT_NE(it, registered.end());
    EXPECT_EQ(it->recordClass, "TestShopRecord");
    EXPECT_EQ(it->fields, std::vector<std::string>{"CashPrice"});
}

}  // namespace
}  // namespace brakk
