// The small scenery components: removal after a delay, the one-off nudge of an effect, the
// frame-rate counter, the sky camera that turns but never travels, and the two authoring tools
// that copy layouts and build one-level LOD groups.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/save/UserData.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "world/AutoDestruct.h"
#include "world/FPS.h"
#include "world/LodSet.h"
#include "world/LodSet2.h"
#include "world/ParticleOffset.h"
#include "world/SkyboxCameraScript.h"

namespace brakk::test {
namespace {

using SceneryTest = GameTest;

// A component set up before it wakes, as a scene file would.
template <class T>
T* Placed(const char* name, const std::function<void(T&)>& setUp = {}) {
    eng::GameObject* g = eng::GameObject::Create(name);
    // Components on an inactive object do not wake yet, so what setUp writes is in place when
    // SetActive(true) wakes them.
    g->SetActive(false);
    T* c = g->AddComponent<T>();
    // The default argument is an empty std::function, and calling one throws.
    if (setUp) setUp(*c);
    g->SetActive(true);
    return c;
}

TEST_F(SceneryTest, AutoDestructRemovesItsObjectAfterItsTimeOrTwoSeconds) {
    // A time of 0 counts as not set and falls back to 2 seconds; 5 is taken as it is.
    for (auto [time, seconds] : {std::pair{0.0f, 2.0f}, {5.0f, 5.0f}}) {
        eng::Ref<eng::GameObject> g =
            &Placed<AutoDestruct>("Smoke", [time](AutoDestruct& a) { a.time = time; })->gameObject();
        // At 60 frames a second this stops 6 frames short of the end, and the 12 frames below go 6
        // past it. For 2 seconds the object must be there after 114 frames and gone after 126.
        engine->RunFrames(static_cast<int>(seconds * 60) - 6);
        EXPECT_TRUE(g) << time;
        engine->RunFrames(12);
        EXPECT_FALSE(g) << time;
    }
}

TEST_F(SceneryTest, ParticleOffsetRaisesItsObjectOnceAndGoes) {
    auto* parent = eng::GameObject::Create("Car");
    auto* effect = eng::GameObject::Create("Smoke", &parent->transform());
    effect->transform().SetLocalPosition({1, 2, 3});
    // The Ref follows the component, not its object: the component removes itself while the effect
    // stays.
    eng::Ref<ParticleOffset> nudge = effect->AddComponent<ParticleOffset>();
    engine->RunFrames(3);
    EXPECT_FALSE(nudge);
    // One nudge adds 0.0001 to the local height of 2. A second one in the three frames run would
    // give 2.0002, well outside the tolerance.
    EXPECT_NEAR(effect->transform().localPosition().y, 2.0001f, 1e-6f);
    EXPECT_EQ(effect->transform().localPosition().x, 1);
}

TEST_F(SceneryTest, TheFrameCounterShowsTheRateWhileTheSettingIsOn) {
    auto* canvas = eng::GameObject::Create("FrameRate");
    canvas->AddComponent<eng::Canvas>();
    auto* label = eng::GameObject::Create("Value", &canvas->transform());
    eng::Text* text = label->AddComponent<eng::Text>();
    // The text is assigned before the counter wakes.
    FPS* counter = Placed<FPS>("Counter", [text](FPS& f) { f.UGUIText = text; });

    GameData::state().showFPS = true;
    for (int i = 0; i < 45; ++i) engine->Frame(1.0f / 30.0f);  // 1.5 s at a steady 30 a second
    EXPECT_NEAR(counter->fps, 30.0f, 0.01f);
    EXPECT_EQ(text->text(), "30.00");
    EXPECT_TRUE(text->enabled());
    // Measured about twice a second, though the text is set every frame.
    int measurements = 0;
    for (int i = 0; i < 90; ++i) {
        double last = counter->lastInterval;
        engine->Frame(1.0f / 30.0f);
        // The comparison adds 1 in a frame in which a new measurement began, and 0 otherwise.
        measurements += counter->lastInterval != last;
    }
    // 90 frames at 30 a second are 3 seconds, which hold six half-second measurements; five are
    // accepted because the window need not start on a boundary.
    EXPECT_GE(measurements, 5);
    EXPECT_LE(measurements, 6);
    // Eight frames of 0.1 s make 0.8 s, longer than one measuring interval, so the rate is
    // measured anew before the check.
    for (int i = 0; i < 8; ++i) engine->Frame(1.0f / 10.0f);
    EXPECT_EQ(text->text(), "10.00") << "a slower game shows a lower rate";

    GameData::state().showFPS = false;
    // The setting is read while running, so one frame is enough to hide the text.
    engine->Frame(1.0f / 30.0f);
    EXPECT_FALSE(text->enabled());
}

TEST_F(SceneryTest, TheFrameCounterSettingOutlivesARestart) {
    // This is the start-up order: shipped data first, the copy into GameData next, the player's
    // saved values last, so that a saved choice stands over the shipped one.
    auto run = [] {
        Data::Initialize(GlobalsWith({}), ReadContentFile("Data/Shared.txt"));
        GameData::CopyFromGlobalsToGameData();
        UserData::Load();
    };
    run();
    EXPECT_FALSE(GameData::state().showFPS) << "off as shipped";
    GameData::state().showFPS = true;
    UserData::Save();
    // The second start goes through the same steps that gave false before, so the true expected
    // now has to come from the save.
    Restart();
    run();
    EXPECT_TRUE(GameData::state().showFPS);
}

TEST_F(SceneryTest, TheSkyCameraTurnsWithTheGameCameraButStaysPut) {
    auto* game = eng::GameObject::Create("GameCamera");
    eng::Camera* view = game->AddComponent<eng::Camera>();
    // An odd angle and a half-width rect make it plain below that the sky camera took its view
    // from this one.
    view->fieldOfView = 48;
    view->rect = {0, 0, 0.5f, 1};
    // The sky's camera is added during the set-up, so it is already there when the script wakes.
    auto* skyCamera = Placed<SkyboxCameraScript>("SkyboxCamera", [](SkyboxCameraScript& s) {
        s.gameObject().AddComponent<eng::Camera>()->depth = -10;
        s.verticalOffset = 12;
    });
    eng::Camera* sky = skyCamera->GetComponent<eng::Camera>();
    for (eng::Vec3 at : {eng::Vec3{0, 2, 0}, {900, 40, -1500}, {-20000, 3, 7}}) {
        // The angles are derived from the place, so the camera turns as it travels: at (900, 40,
        // -1500) they are 40 about x and 9 about y.
        game->transform().SetPositionAndRotation(at, eng::Quat::Euler(at.y, at.x * 0.01f, 0));
        engine->RunFrames(1);
        // Height comes from verticalOffset alone; the game camera's travel, even 20000 units out,
        // must not reach the sky.
        EXPECT_EQ(sky->transform().position(), eng::Vec3(0, 12, 0));
        EXPECT_LT(eng::Quat::Angle(sky->transform().rotation(), game->transform().rotation()), 0.01f);
    }
    EXPECT_FLOAT_EQ(sky->fieldOfView, 48);
    EXPECT_EQ(sky->rect, view->rect);
    EXPECT_EQ(eng::Camera::main(), view) << "the player looks through the game camera, not the sky's";

    // A new game camera in place of the old one is found again.
    eng::Destroy(game);
    auto* next = eng::GameObject::Create("NextCamera");
    next->AddComponent<eng::Camera>()->fieldOfView = 70;
    engine->RunFrames(2);
    EXPECT_FLOAT_EQ(sky->fieldOfView, 70);
}

// A null parent puts the shape at the top of the scene. The renderer matters for the LodSet2 test,
// which checks which renderers are collected.
eng::GameObject* Shape(const char* name, eng::GameObject* parent) {
    auto* g = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    g->AddComponent<eng::MeshFilter>()->primitive = "Box";
    g->AddComponent<eng::MeshRenderer>();
    return g;
}

TEST_F(SceneryTest, LodSetCopiesTheLayoutOfOneGroupOntoTheOtherOnce) {
    auto* detailed = eng::GameObject::Create("Detailed");
    auto* plain = eng::GameObject::Create("Plain");
    for (int i = 0; i < 3; ++i) {
        auto* a = Shape("Prop", detailed);
        a->transform().SetPositionAndRotation({float(i) * 4, 0, 1}, eng::Quat::Euler(0, 30.0f * i, 0));
        a->transform().SetLocalScale({1, 1.0f + i, 1});
        Shape("Stand-in", plain);
    }
    LodSet* tool = Placed<LodSet>("Tool", [&](LodSet& t) {
        t.Parent = detailed;
        t.Parent2 = plain;
    });
    engine->RunFrames(2);
    EXPECT_TRUE(tool->Props.empty()) << "nothing happens until copying is allowed";
    EXPECT_EQ(plain->transform().GetChild(2)->position(), eng::Vec3(0, 0, 0));

    tool->CanSet = true;
    engine->RunFrames(1);
    ASSERT_EQ(tool->Props2.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The groups are matched by child index; the names differ between them and repeat within
        // them.
        eng::Transform* source = detailed->transform().GetChild(i);
        eng::Transform* target = plain->transform().GetChild(i);
        EXPECT_EQ(target->position(), source->position());
        EXPECT_LT(eng::Quat::Angle(target->rotation(), source->rotation()), 0.01f);
        EXPECT_EQ(target->localScale(), source->localScale());
    }
    // Once: a prop moved afterwards is not copied again.
    detailed->transform().GetChild(0)->SetPosition({50, 0, 0});
    engine->RunFrames(1);
    // (0, 0, 1) is where prop 0 stood when the layout was copied, so its later move to x 50 has
    // not come through.
    EXPECT_EQ(plain->transform().GetChild(0)->position(), eng::Vec3(0, 0, 1));
}

TEST_F(SceneryTest, LodSet2GivesEachGroupOneLevelOfItsOwnAndItsFirstChildsRenderers) {
    auto* props = eng::GameObject::Create("Props");
    auto* grouped = Shape("Bench", props);
    // Just the bench carries a group; the bin has none, and the tool must not give it one.
    grouped->AddComponent<eng::LODGroup>();
    auto* seat = Shape("Seat", grouped);
    Shape("Legs", grouped);
    auto* loose = Shape("Bin", props);
    Placed<LodSet2>("Tool", [&](LodSet2& t) { t.Parent = props; });
    engine->RunFrames(1);

    auto* group = grouped->GetComponent<eng::LODGroup>();
    ASSERT_EQ(group->lodCount(), 1);
    EXPECT_FLOAT_EQ(group->levels[0].screenRelativeTransitionHeight, 0.03f);
    // The level holds the bench's own renderer and that of its first child, the seat. The legs, as
    // second child, are left out.
    ASSERT_EQ(group->levels[0].renderers.size(), 2u);
    EXPECT_EQ(group->levels[0].renderers[0].Get(), grouped->GetComponent<eng::MeshRenderer>());
    EXPECT_EQ(group->levels[0].renderers[1].Get(), seat->GetComponent<eng::MeshRenderer>());
    EXPECT_EQ(loose->GetComponent<eng::LODGroup>(), nullptr);
}

}  // namespace
}  // namespace brakk::test
