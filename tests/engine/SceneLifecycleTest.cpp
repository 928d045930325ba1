#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string>* journal = nullptr;

class Recorder : public eng::Component {
public:
    std::string tag = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        if (journal) journal->push_back(tag + "." + what);
    }
};
BRAKK_COMPONENT(Recorder, eng::Component);

class LifecycleTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    void TearDown() override {
        EngineTest::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInOrder) {
    // A frame of 1/60 s at the default 0.02 s step holds no physics step; the second one does.
    auto* g = eng::GameObject::Create("A");
    g->AddComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    log.clear();
    engine->RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.FixedUpdate", "r.Update",
                                             "r.LateUpdate"}));
}

}  // namespace
