/*
 * Checks how JSON templates and scene files become live objects, and what happens when they
 * cannot. A test component with a field of nearly every supported kind lists its fields in
 * Reflect, and the tests compare those fields after a load, a copy or a clone. Bad content must
 * raise a ContentError that says where the fault is, and must leave no objects in the world. The
 * scene tests add the switch from one scene to another: the old scene stays until the new one is
 * ready, and stays for good if loading fails.
 */
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace brakk_test_templates {

enum class Mode { INACTIVE, IDLE, ATTACK };
BRAKK_ENUM(Mode, INACTIVE, IDLE, ATTACK)

struct SpawnRecord {
    int amount = 1;
    Vec3 where;
    template <class V>
    void Reflect(V& v) {
        // The name given here is both the JSON key and the field name in error messages. A nested
        // record adds its own step, as in "field 'spawn': field 'amount'".
        v("amount", amount);
        v("where", where);
    }
};

// Covers plain values, an enum, lists, a nested record, and references to an object, a component
// and a template. Defaults differ from the values the tests expect, so a field that was never
// filled shows up.
class Gadget : public Component {
public:
    float power = 0;
    int count = 0;
    std::string label;
    Mode mode = Mode::IDLE;
    std::vector<std::string> tags;
    std::vector<bool> switches;
    LayerMask hitMask = kAllLayers;
    Color tint;
    Vec3 offset;
    SpawnRecord spawn;
    std::vector<Vec3> waypoints;
    // Written in JSON as a path to an object and resolved when the template is built; a path that
    // leads nowhere is an error.
    Ref<GameObject> buddy;
    Ref<Gadget> bulbGadget;
    TemplateRef prefab;
    bool awakeSawPower = false;
    // Both numbers default to 0, so the flag turns true only if at least one was filled in before
    // Awake ran.
    void Awake() override { awakeSawPower = power != 0 || count != 0; }
    template <class V>
    void Reflect(V& v) {
        // The base class goes first so that its own fields are visited too.
        Component::Reflect(v);
        v("power", power);
        v("count", count);
        v("label", label);
        v("mode", mode);
        v("tags", tags);
        v("switches", switches);
        v("hitMask", hitMask);
        v("tint", tint);
        v("offset", offset);
        v("spawn", spawn);
        v("waypoints", waypoints);
        v("buddy", buddy);
        v("bulbGadget", bulbGadget);
        v("prefab", prefab);
    }
};
BRAKK_COMPONENT(Gadget, Component);

using TemplateTest = brakk::test::EngineTest;

TEST_F(TemplateTest, BuildsObjectsFieldsNestedTemplatesAndReferences) {
    auto tpl = Engine::Get().resources().LoadTemplate("Prefabs/Test/Street_Prefab");
    ASSERT_TRUE(tpl);
    GameObject* street = Instantiate(*tpl);
    EXPECT_EQ(street->name(), "Street");
    EXPECT_NEAR(street->transform().eulerAngles().y, 90, 1e-3);
    auto* g = street->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->awakeSawPower);  // fields are set before anything wakes
    EXPECT_EQ(g->count, 3);
    EXPECT_EQ(g->mode, Mode::ATTACK);
    EXPECT_EQ(g->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(g->switches, (std::vector<bool>{true, false, true}));
    // A mask may be written as a list of layer names, which are combined bit by bit.
    EXPECT_EQ(g->hitMask, Layers::Mask(layer::Enemies) | Layers::Mask(layer::Vehicles));
    EXPECT_NEAR(g->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(g->spawn.amount, 4);
    EXPECT_EQ(g->spawn.where, Vec3(0, 1, 0));
    ASSERT_EQ(g->waypoints.size(), 2u);
    EXPECT_EQ(g->waypoints[1], Vec3(0, 0, 2));
    EXPECT_EQ(g->prefab.path, "Prefabs/Test/Lamp_Prefab");

    // The nested template instance takes the name, pose and field overrides of the including file.
    Transform* lamp = street->transform().Find("LampA");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->gameObject().layer(), 14);
    // Only what the including file names is replaced; the rest of the nested template, such as its
    // Bulb child, still comes from the lamp's own file.
    EXPECT_EQ(lamp->gameObject().GetComponent<Gadget>()->label, "overridden");
    EXPECT_FLOAT_EQ(lamp->gameObject().GetComponent<Gadget>()->power, 2.5f);
    EXPECT_FALSE(lamp->Find("Bulb")->gameObject().activeSelf());
    // The reference leads to the lamp built for this street, not to the template or to some other
    // copy.
    EXPECT_EQ(g->buddy.Get(), &lamp->gameObject());
    EXPECT_EQ(g->bulbGadget.Get(), lamp->Find("Bulb")->gameObject().GetComponent<Gadget>());
    // activeInHierarchy also takes the parents into account, whereas activeSelf above looks at the
    // object's own switch alone.
    EXPECT_FALSE(street->transform().Find("Hidden")->gameObject().activeInHierarchy());
    // Parsed once.
    EXPECT_EQ(Engine::Get().resources().LoadTemplate("Prefabs/Test/Street_Prefab"), tpl);
}

TEST_F(TemplateTest, ACopyIsNamedAfterItsFileAndPlacedBeforeItWakes) {
    auto tpl = Engine::Get().resources().LoadTemplate("Prefabs/Test/Lamp_Prefab");
    GameObject* lamp = Instantiate(*tpl, Vec3{4, 5, 6}, Quat::Identity());
    // The file name stands in when the template has no name of its own.
    EXPECT_EQ(lamp->name(), "Lamp_Prefab");
    EXPECT_EQ(lamp->transform().position(), Vec3(4, 5, 6));
    // A missing template gives an empty result here and no exception, so callers must test it
    // before use.
    EXPECT_FALSE(Engine::Get().resources().LoadTemplate("Prefabs/Test/Missing_Prefab"));
}

TEST_F(TemplateTest, EveryErrorNamesFileObjectAndFieldAndLeavesNothingBehind) {
    // Several numbers are picked to look valid if cut to 32 bits: count 4294967297 would become 1,
    // layer 4294967310 would become 14, and hitMask 4294967296 would become 0. The values 1e39 and
    // 4e38 fit a double but exceed the float limit of about 3.4e38. An object without a name is
    // reported under the file name, and one whose name is not a string as "?".
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{ not json", "T.json:1: object 'T.json': not valid JSON: syntax error"},
        // A number beyond a double is the JSON library's range error, not a syntax error.
        {R"({"name":"A","components":[{"class":"Gadget","power":1e999}]})",
         "T.json:1: object 'A': component 'Gadget': field 'power': not valid JSON: the number 1e999 is too large"},
        {"{\"name\": \"A\",\n \"children\": [{\"name\": \"B\",\n  \"position\": [0, -1e999, 0]}]}",
         "T.json:3: object 'A/B': field 'position': not valid JSON: the number -1e999 is too large"},
        {R"({"components":[{"class":"Gadget","spawn":{"amount":1e400}}]})",
         "T.json:1: object 'T.json': component 'Gadget': field 'spawn': field 'amount': not valid JSON"},
        {R"({"name":"A","components":[{"class":"Gadget","power":)",
         "T.json:1: object 'A': component 'Gadget': field 'power': not valid JSON: syntax error"},
        // Within a double but beyond a float.
        {R"({"name":"A","components":[{"class":"Gadget","power":1e39}]})", "field 'power': out of range"},
        {R"({"name":"A","components":[{"class":"Gadget","offset":[0,-1e39,0]}]})", "field 'offset': out of range"},
        {R"({"name":"A","scale":[1,1,4e38]})", "object 'A': scale: out of range"},
        {R"({"name":"A","children":[{"name":"B","components":[{"class":"Nope"}]}]})",
         "T.json: object 'A/B': unknown component class 'Nope'"},
        {R"({"name":"A","components":[{"class":"Gadget","powr":1}]})",
         "T.json: object 'A': component 'Gadget': field 'powr': no such field"},
        {R"({"name":"A","components":[{"class":"Gadget","count":"three"}]})",
         "T.json: object 'A': component 'Gadget': field 'count': expected a whole number"},
        {R"({"name":"A","components":[{"class":"Gadget","mode":"FLY"}]})",
         "field 'mode': 'FLY' is not a member"},
        {R"({"name":"A","components":[{"class":"Gadget","spawn":{"amount":1.5}}]})",
         "field 'spawn': field 'amount': expected a whole number"},
        {R"({"name":"A","components":[{"class":"Gadget","buddy":"Nowhere"}]})",
         "field 'buddy': no object at path 'Nowhere'"},
        {R"({"name":"A","position":[1,2]})", "object 'A': position: expected an array of 3 numbers"},
        {R"({"name":"A","colour":[1,2,3]})", "object 'A': unknown key 'colour'"},
        {R"({"name":"A","children":[{"template":"Prefabs/Test/Nope"}]})", "no template 'Prefabs/Test/Nope'"},
        {R"({"name":"A","components":[{"class":"Gadget","count":4294967297}]})", "field 'count': out of range"},
        {R"({"name":"A","components":[{"class":"Gadget","count":-3e12}]})", "field 'count': out of range"},
        {R"({"name":"A","layer":4294967310})", "object 'A': unknown layer 4294967310"},
        {R"({"name":"A","components":[{"class":"Gadget","switches":[true,1]}]})",
         "field 'switches': expected an array of true or false"},
        {R"({"name":"A","components":[{"class":"Gadget","hitMask":["Enemies","Nowhere"]}]})",
         "field 'hitMask': expected layer names, not \"Nowhere\""},
        {R"({"name":"A","components":[{"class":"Gadget","hitMask":4294967296}]})", "field 'hitMask': out of range"},
        {R"({"name":5})", "T.json: object 'T.json': name must be a string"},
        {R"({"name":"A","children":[{"name":["B"]}]})", "T.json: object 'A/?': name must be a string"},
    };
    // A copy put under another object names its objects from the top of its file all the same.
    GameObject* holder = GameObject::Create("Holder");
    for (const auto& c : cases) {
        // Each text is tried at the top level and under Holder. The expected path is the same both
        // times, so Holder must not appear in it.
        for (Transform* parent : {static_cast<Transform*>(nullptr), &holder->transform()}) {
            size_t before = world().objectCount();
            try {
                // Parsing and building share one try block because a fault may surface in either;
                // the test does not fix which of them throws.
                Template t = Template::Parse(c.text, "T.json");
                Instantiate(t, parent);
                ADD_FAILURE() << "no error for " << c.text;
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            }
            // Destroyed objects may only leave the world when a frame runs, so the count is
            // compared after one.
            engine->RunFrames(1);
            EXPECT_EQ(world().objectCount(), before) << c.text;
        }
    }
    EXPECT_THROW(SceneFile::Parse(R"({"objects":[{"name":5}]})", "S.json"), ContentError);
    try {
        SceneFile::Parse("{\"objects\": [{\"name\": \"Ok\"},\n {\"name\": \"Level\", \"position\": [1e999, 0, 0]}]}",
                         "S.json");
        ADD_FAILURE() << "a scene with 1e999 was read";
    } catch (const ContentError& e) {
        // The whole message is compared here. The line number is 2 because the object with the bad
        // number follows the line break.
        EXPECT_STREQ(e.what(), "S.json:2: object 'Level': field 'position': not valid JSON: the number 1e999 is too large");
    }
}

TEST_F(TemplateTest, TwoComponentsOfOneClassOnANodeAreBothBuilt) {
    Template t = Template::Parse(
        R"({"name":"A","components":[{"class":"Gadget","count":1},{"class":"Gadget","count":2}]})", "T.json");
    GameObject* a = Instantiate(t);
    auto gadgets = a->GetComponents<Gadget>();
    ASSERT_EQ(gadgets.size(), 2u);
    // Components keep the order of the file, and each gets its own values even though the class is
    // the same.
    EXPECT_EQ(gadgets[0]->count, 1);
    EXPECT_EQ(gadgets[1]->count, 2);
}

TEST_F(TemplateTest, ClonesAreIndependentAndPointIntoThemselves) {
    auto tpl = Engine::Get().resources().LoadTemplate("Prefabs/Test/Street_Prefab");
    GameObject* original = Instantiate(*tpl);
    // This overload copies a live object rather than a template.
    GameObject* copy = Instantiate(*original, Vec3{0, 0, 50}, Quat::Identity());
    auto* a = original->GetComponent<Gadget>();
    auto* b = copy->GetComponent<Gadget>();
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->spawn.amount, 4);
    EXPECT_EQ(b->waypoints, a->waypoints);
    EXPECT_EQ(b->switches, a->switches);
    EXPECT_EQ(b->hitMask, a->hitMask);
    // References to objects inside the cloned tree are redirected to their counterparts in the
    // copy. A plain copy of the value would still point at the original's lamp.
    EXPECT_EQ(b->buddy.Get(), &copy->transform().Find("LampA")->gameObject());
    EXPECT_EQ(copy->transform().Find("LampA/Bulb")->gameObject().activeSelf(), false);
    // Changing the copy's list and nested record must not show in the original, which would happen
    // if the two shared storage.
    b->tags.push_back("c");
    b->spawn.amount = 9;
    EXPECT_EQ(a->tags.size(), 2u);
    EXPECT_EQ(a->spawn.amount, 4);
    Destroy(original);
    engine->RunFrames(1);
    // Had buddy still pointed at the original's lamp, it would be empty by now.
    EXPECT_TRUE(b->buddy);
    EXPECT_EQ(copy->transform().position(), Vec3(0, 0, 50));
}

TEST_F(TemplateTest, AnObjectClonesIntoItselfOrItsOwnChild) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", &a->transform());
    // The copy is placed under the very object being copied. The set of children must be settled
    // before the copy is attached, or the copy would find itself among them; one child, B, is the
    // proof.
    GameObject* intoSelf = Instantiate(*a, &a->transform());
    EXPECT_EQ(intoSelf->transform().parent(), &a->transform());
    ASSERT_EQ(intoSelf->transform().childCount(), 1);
    EXPECT_EQ(intoSelf->transform().GetChild(0)->gameObject().name(), "B");
    GameObject* intoChild = Instantiate(*a, &b->transform());
    EXPECT_EQ(intoChild->transform().parent(), &b->transform());
    // By now A has two children, B and the first copy, and both are copied although the new parent
    // B is part of the source.
    EXPECT_EQ(intoChild->transform().childCount(), 2);  // B and the first copy
}

class SceneTest : public brakk::test::EngineTest {};

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto* kept = GameObject::Create("Kept");
    // Kept has to survive two changes of scene, first to TestOther and then to TestCity.
    kept->DontDestroyOnLoad();
    ASSERT_TRUE(engine->scenes().LoadScene("TestOther"));
    // The reference turns empty once its object is destroyed, so it can be tested after the switch
    // where a raw pointer could not.
    Ref<GameObject> other(GameObject::Find("Other"));
    ASSERT_TRUE(other);

    EXPECT_TRUE(engine->scenes().SceneExists("TestCity"));
    EXPECT_FALSE(engine->scenes().SceneExists("NoSuchScene"));
    auto load = engine->scenes().LoadSceneAsync("TestCity");
    // Set before the first frame runs, so the load has no chance to activate the scene early.
    load->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        engine->RunFrames(1);
        EXPECT_GE(load->progress(), last);
        EXPECT_LE(load->progress(), 0.9f);
        last = load->progress();
    }
    // 0.9 means that loading is complete and only activation is outstanding. The ten frames above
    // must be enough to get there.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    // The old scene is still intact while the new one waits.
    EXPECT_TRUE(other);
    load->allowSceneActivation = true;
    // A single frame is enough to activate the new scene and remove the old one.
    engine->RunFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_FALSE(other);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_EQ(engine->scenes().activeScene(), "TestCity");
    auto* level = GameObject::Find("Level")->GetComponent<Gadget>();
    // References in a scene file are resolved by path to the objects of that scene.
    EXPECT_EQ(level->buddy.Get(), GameObject::Find("Street/LampA"));
}

TEST_F(SceneTest, ABrokenOrMissingSceneLeavesTheCurrentOneStandingAndSaysWhy) {
    const struct {
        const char* scene;
        const char* error;
    } cases[] = {
        {"TestBroken", "Scenes/TestBroken.json: object 'Bad': component 'Gadget': field 'count': expected a whole number"},
        {"TestOverflow",
         "Scenes/TestOverflow.json:3: object 'Far': field 'position': not valid JSON: the number 1e999 is too large"},
        {"Nowhere", "Scenes/Nowhere.json: no scene 'Nowhere'"},
    };
    // Gives every failing load a current scene that must survive it.
    ASSERT_TRUE(engine->scenes().LoadScene("TestOther"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        LogCapture capture;
        std::string error;
        // The reason reaches the caller by two routes, the string passed in and the log, and both
        // must carry the same text.
        EXPECT_FALSE(engine->scenes().LoadScene(c.scene, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(capture.Contains(c.error));
        EXPECT_EQ(GameObject::Find("Ok"), nullptr);
        EXPECT_NE(GameObject::Find("Other"), nullptr);
        EXPECT_EQ(engine->scenes().activeScene(), "TestOther");
        // In the background the same: done, with the reason.
        auto load = engine->scenes().LoadSceneAsync(c.scene);
        // A failed load also counts as done, so isDone alone does not mean success; error() has to
        // be read as well.
        ASSERT_TRUE(engine->RunUntil([&] { return load->isDone(); }, 10));
        EXPECT_EQ(load->error(), c.error);
        EXPECT_NE(GameObject::Find("Other"), nullptr);
    }
}

}  // namespace brakk_test_templates
