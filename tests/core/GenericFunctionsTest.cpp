// The shared helpers: scene searches, lists to vectors and colours, texts, curves, waits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/GenericFunctionsScript.h"
#include "core/data/DataError.h"
#include "core/data/TextLoader.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace brakk {
namespace {

using G = GenericFunctionsScript;

// Putting a key in front makes the text a normal data line, so the elements get their kinds from
// the real loader: [1, 2] holds ints and [1.0, 2.0] floats. The list is returned by value because
// the dictionary that owns it ends with this call.
DicList List(const std::string& text) {
    DicDictionary dict;
    TextLoader::LoadText("L " + text, dict);
    return dict.Get("L").l();
}

class SceneSearch : public test::EngineTest {
protected:
    // A null parent makes a root object. Several tests tell siblings of one name apart by the
    // order of these calls, so that order must be kept.
    eng::GameObject* Make(const char* name, eng::GameObject* parent, int layer = 0) {
        eng::GameObject* o = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        o->SetLayer(layer);
        return o;
    }
};

// Below root the objects named X are a, a1 and b1, and b1 wins as the last one met when parents
// are visited before their children. The start object does not count: b1 is named X itself, yet a
// search from it finds nothing. A null start gives null.
TEST_F(SceneSearch, FindTakesTheDeepestLastMatchBelowTheObject) {
    auto* root = Make("X", nullptr);
    auto* a = Make("X", root);
    auto* a1 = Make("X", a);
    auto* b = Make("Y", root);
    auto* b1 = Make("X", b);
    auto* b2 = Make("Z", b);
    EXPECT_EQ(G::Find(root, "X"), b1);
    EXPECT_EQ(G::Find(a, "X"), a1);
    EXPECT_EQ(G::Find(root, "Y"), b);
    EXPECT_EQ(G::Find(root, "Z"), b2);
    EXPECT_EQ(G::Find(b1, "X"), nullptr);
    EXPECT_EQ(G::Find(root, ""), nullptr);
    EXPECT_EQ(G::Find(nullptr, "X"), nullptr);
    b->SetActive(false);
    EXPECT_EQ(G::Find(root, "Z"), b2);  // inactive objects are searched too
}

TEST_F(SceneSearch, DirectChildrenAndPaths) {
    auto* root = Make("Root", nullptr);
    auto* first = Make("Turret", root);
    auto* second = Make("Turret", root);
    auto* barrel = Make("Barrel", first);
    auto* muzzle = Make("Fire1_Dummy", barrel);
    // Only direct children are looked at, and the last of one name is taken. Barrel is a
    // grandchild of root and so is not found.
    EXPECT_EQ(G::FindChildSimple(root, "Turret"), second);
    EXPECT_EQ(G::FindChildSimple(root, "Barrel"), nullptr);
    // An empty path gives the start object; each name in the path then goes down exactly one
    // level.
    EXPECT_EQ(G::FindChildAbsolute(root, {}), root);
    EXPECT_EQ(G::FindChildAbsolute(first, {"Barrel", "Fire1_Dummy"}), muzzle);
    // The last "Turret" has no barrel.
    EXPECT_EQ(G::FindChildAbsolute(root, {"Turret", "Barrel"}), nullptr);
    // Search counts the start object and returns the first match, so Turret gives first here where
    // FindChildSimple gives second.
    EXPECT_EQ(G::Search(root, "Root"), root);
    EXPECT_EQ(G::Search(root, "Turret"), first);
    EXPECT_EQ(G::Search(root, "Fire1_Dummy"), muzzle);
    EXPECT_EQ(G::Search(root, "None"), nullptr);
}

TEST_F(SceneSearch, TopParentInLayerClimbsAtMostFifteenSteps) {
    auto* top = Make("Top", nullptr, 0);
    auto* body = Make("Body", top, 15);
    auto* part = Make("Part", body, 15);
    EXPECT_EQ(G::FindTopParentInCurrentLayer(part, 15), body);
    // The parent of part is not in layer 11, so there is no climb and the object comes back
    // itself, although it is not in that layer either.
    EXPECT_EQ(G::FindTopParentInCurrentLayer(part, 11), part);
    EXPECT_EQ(G::FindTopParentInCurrentLayer(top, 0), top);

    // The chain has 21 objects, each the child of the one before, all in layer 14. Fifteen steps
    // up from number 20 end at number 5, although the layer goes on up to number 0.
    std::vector<eng::GameObject*> chain{Make("C0", nullptr, 14)};
    for (int n = 1; n <= 20; ++n) chain.push_back(Make("C", chain.back(), 14));
    EXPECT_EQ(G::FindTopParentInCurrentLayer(chain[20], 14), chain[5]);
}

// The ground box is 1 high around y -0.5, so its top is at 0 and its bottom at -1. The roof box
// reaches from 9.5 to 10.5. A point exactly on a surface counts as above it, a point at 8 under
// the roof gets the ground, and one at -2 is already below everything.
TEST_F(SceneSearch, ParentBelowIsTheColliderUnderThePoint) {
    auto* ground = Make("Ground", nullptr, 13);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {20, 1, 20};
    auto* roof = Make("Roof", nullptr, 14);
    roof->transform().SetPosition({5, 10, 0});
    roof->AddComponent<eng::BoxCollider>()->size = {2, 1, 2};
    EXPECT_EQ(G::GetParentBelow({0, 0, 0}), &ground->transform());     // standing on it
    EXPECT_EQ(G::GetParentBelow({5, 20, 0}), &roof->transform());      // the nearest below
    EXPECT_EQ(G::GetParentBelow({5, 8, 0}), &ground->transform());
    EXPECT_EQ(G::GetParentBelow({0, -2, 0}), nullptr);                 // nothing below
    EXPECT_EQ(G::GetParentBelow({0, 150, 0}), nullptr);                // out of reach
}

TEST(ListConversion, VectorsAndColours) {
    // Elements beyond those needed are ignored, here the fourth. A list that is too short throws,
    // and so do ints, since the elements are read strictly as floats.
    EXPECT_EQ(G::VectorFromList(List("[1.0, 2.0, 3.0, 4.0]")), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(G::Vector3FromList(List("[0.5, -1.0, 0.0]")), (eng::Vec3{0.5f, -1, 0}));
    EXPECT_EQ(G::Vector2FromList(List("[0.5, 2.0, 9.0]")), (eng::Vec2{0.5f, 2}));
    EXPECT_THROW(G::VectorFromList(List("[1.0, 2.0]")), DataError);
    EXPECT_THROW(G::Vector2FromList(List("[1, 2]")), DataError);

    // The kind of the elements chooses the scale: ints run from 0 to 255 and are multiplied by
    // COLORINTTOFLOAT, floats are taken as they are. Without a fourth element alpha is 1.
    const struct {
        const char* list;
        eng::Color color;
    } colours[] = {
        {"[255, 128, 0]", {1.0f, 128 * G::COLORINTTOFLOAT, 0.0f, 1.0f}},
        {"[0, 0, 255, 51]", {0.0f, 0.0f, 1.0f, 51 * G::COLORINTTOFLOAT}},
        {"[0.25, 0.5, 1.0]", {0.25f, 0.5f, 1.0f, 1.0f}},
        {"[0.25, 0.5, 1.0, 0.5]", {0.25f, 0.5f, 1.0f, 0.5f}},
    };
    for (const auto& c : colours) EXPECT_EQ(G::ColorFromList(List(c.list)), c.color) << c.list;
    EXPECT_FLOAT_EQ(G::ColorFromList(List("[255, 128, 0]")).g, 0.50196081f);
    // The exact constant matters: 255 times it is about 1.000000059, which rounds to 1.0 in single
    // precision, so a full channel comes out as exactly 1.
    EXPECT_EQ(G::COLORINTTOFLOAT, 0.003921568859368563f);
    EXPECT_THROW(G::ColorFromList(List("[1.0, 128, 0]")), DataError);  // mixed kinds
    EXPECT_THROW(G::ColorFromList(List("[]")), DataError);
}

// Seconds are cut off, not rounded, so 65.9 gives 1:05. Results are held between 0:00 and 9:59,
// and a value that is not a number counts as 0:00.
TEST(TextHelpers, TimesAsMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{65.9f, "1:05"}, {600.0f, "9:59"}, {599.9f, "9:59"}, {0.0f, "0:00"}, {9.99f, "0:09"},
                 {59.0f, "0:59"}, {60.0f, "1:00"}, {-3.0f, "0:00"}, {-0.5f, "0:00"},
                 // Beyond an int: clamped before the conversion.
                 {3e9f, "9:59"}, {3.4e38f, "9:59"}, {std::numeric_limits<float>::infinity(), "9:59"},
                 {-3e9f, "0:00"}, {-std::numeric_limits<float>::infinity(), "0:00"}, {std::nanf(""), "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(G::ConvertTimeToStringMSS(c.seconds), c.text) << c.seconds;
    // The overload for int takes milliseconds: 65900 is 65.9 seconds. An int passed by mistake for
    // seconds would compile and show a time a thousand times too short.
    EXPECT_EQ(G::ConvertTimeToStringMSS(65900), "1:05");
    EXPECT_EQ(G::ConvertTimeToStringMSS(1000000), "9:59");
    EXPECT_EQ(G::ConvertTimeToStringMSS(std::numeric_limits<int>::max()), "9:59");
    EXPECT_EQ(G::ConvertTimeToStringMSS(std::numeric_limits<int>::min()), "0:00");
}

// Digits are grouped from the right and the minus sign is not counted as one, so -123 gets no
// separator. The last case is the smallest int, whose positive counterpart does not fit an int; it
// is written as a subtraction because 2147483648 does not fit one either.
TEST(TextHelpers, SeparatorEveryThreeDigits) {
    const struct {
        int value;
        const char* separator;
        const char* text;
    } cases[] = {{1234567, ",", "1,234,567"}, {123, ",", "123"}, {1000, ".", "1.000"}, {0, ",", "0"},
                 {-1234, ",", "-1,234"}, {-123, ",", "-123"}, {100000, " ", "100 000"},
                 {-2147483647 - 1, ",", "-2,147,483,648"}};
    for (const auto& c : cases) EXPECT_EQ(G::AddSeparatorInInt(c.value, c.separator), c.text);
}

// The copy has new entries, so writing 5 into its first leaves the 1 in the source. The nested
// list is still shared, as with any copied entry, and an element added through the copy shows up
// in the source.
TEST(ListHelpers, CopyListCopiesEntriesAndSharesContainers) {
    DicList source = List("[1, x]");
    source.push_back(DicEntry::MakeList());
    DicList copy = G::CopyList(source);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_NE(copy[0], source[0]);
    copy[0]->i(5);
    EXPECT_EQ(source[0]->i(), 1);
    copy[2]->l().push_back(DicEntry::Make(1));
    EXPECT_EQ(source[2]->l().size(), 1u);
}

// The values fit 3x²-2x³ for the S curve, 0.1875 - 0.03125 = 0.15625 at 0.25, and x² for the
// parabola. The two inverses differ in kind: the S curve's falls from 1 to 0, while the
// parabola's, 1-(1-x)², still rises from 0 to 1.
TEST(Curves, EaseValues) {
    const struct {
        float x, s, sInv, p, pInv;
    } cases[] = {{0.0f, 0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.25f, 0.75f}, {1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
                 {0.25f, 0.15625f, 0.84375f, 0.0625f, 0.4375f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(G::StandardSCurve(c.x), c.s);
        EXPECT_FLOAT_EQ(G::StandardSCurveInverseY(c.x), c.sInv);
        EXPECT_FLOAT_EQ(G::StandardParabole(c.x), c.p);
        EXPECT_FLOAT_EQ(G::StandardParaboleInverseY(c.x), c.pInv);
    }
}

class TestWaiter : public eng::Component {
public:
    // A negative value means the wait is not over yet.
    double finishedAt = -1;
    void Start() override { StartSequence(Wait()); }

private:
    eng::Sequence Wait() {
        co_await G::WaitForSecondsSkippable(1.0f);
        finishedAt = eng::Time::time();
    }
};

class Skippable : public test::EngineTest {};

TEST_F(Skippable, WaitsGameSecondsUnlessSpaceIsReleased) {
    auto* waiter = eng::GameObject::Create("Waiter")->AddComponent<TestWaiter>();
    engine->RunFrames(30);
    EXPECT_LT(waiter->finishedAt, 0);
    engine->RunFrames(40);
    EXPECT_NEAR(waiter->finishedAt, 1.0, 0.05);

    auto* skipped = eng::GameObject::Create("Skipped")->AddComponent<TestWaiter>();
    eng::InputScript script;
    script.At(5).KeyDown(eng::Key::Space).At(10).KeyUp(eng::Key::Space);
    engine->System<eng::InputSystem>()->Play(script);
    // The clock has run on since the first waiter, so the second wait is measured from here.
    double start = eng::Time::time();
    engine->RunFrames(30);
    // This has to stop the test on failure: with finishedAt still at -1 the difference below would
    // be negative and pass.
    ASSERT_GE(skipped->finishedAt, 0);
    EXPECT_LT(skipped->finishedAt - start, 0.5);
}

// The class is looked up by its name as text. An unknown name gives null, and so does Object,
// which is not a component class.
TEST(ComponentTypes, GetTypeFindsComponentClassesOnly) {
    const eng::ClassInfo* label = G::GetType("LocalizeLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name, "LocalizeLabel");
    EXPECT_EQ(G::GetType("NoSuchComponent"), nullptr);
    EXPECT_EQ(G::GetType("Object"), nullptr);
}

}  // namespace
}  // namespace brakk
