/*
 * Replaces the current scene with one read from a file, at once through LoadScene or in stages
 * through LoadSceneAsync and Poll. Both ways end in Activate, which swaps the scenes and then
 * notifies the engine.
 */
#include "engine/resources/SceneManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Template.h"

namespace eng {

namespace {
std::string Missing(const std::string& name) { return SceneManager::ScenePath(name) + ": no scene '" + name + "'"; }
}  // namespace

std::string SceneManager::ScenePath(const std::string& name) { return "Scenes/" + name + ".json"; }

bool SceneManager::SceneExists(const std::string& name) const {
    // Without the test an empty name would look for "Scenes/.json".
    return !name.empty() && engine_.resources().Exists(ScenePath(name));
}

bool SceneManager::Activate(const std::string& name, const std::string& text, std::string* error) {
    try {
        SceneFile file = SceneFile::Parse(text, ScenePath(name));
        // The new scene is built asleep first, so that a broken file leaves the current one standing.
        std::vector<Ref<GameObject>> previous;
        // Gathered before the new scene is built, or its objects would be among those destroyed.
        for (Transform* t : engine_.world().roots())
            if (!t->gameObject().keptAcrossLoads()) previous.emplace_back(&t->gameObject());
        // The callback removes the old objects from within the build; a ContentError thrown before
        // it runs leaves them and active_ as they were.
        InstantiateScene(file, [&] {
            for (auto& ref : previous)
                if (GameObject* g = ref.Get()) engine_.world().DestroyImmediate(g);
            active_ = name;
        });
    } catch (const ContentError& e) {
        *error = e.what();
        Log::Error(std::string("[SceneManager] ") + e.what());
        return false;
    }
    engine_.NotifySceneLoaded(name);
    return true;
}

bool SceneManager::LoadScene(const std::string& name, std::string* error) {
    std::string ignored;
    // Activate writes through the pointer without a test, so it needs a target.
    if (!error) error = &ignored;
    auto text = engine_.resources().LoadText(ScenePath(name));
    if (!text) {
        *error = Missing(name);
        Log::Error("[SceneManager] " + *error);
        return false;
    }
    return Activate(name, *text, error);
}

// Just queues the load; a missing scene shows up at the first Poll.
std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->scene_ = name;
    loads_.push_back(load);
    return load;
}

void SceneManager::Poll() {
    // One stage per frame, so that a loading screen can draw its progress.
    for (size_t i = 0; i < loads_.size(); ++i) {
        // Indexing and an own shared_ptr keep this valid if activation queues another load and the
        // vector grows.
        std::shared_ptr<SceneLoad> load = loads_[i];
        switch (load->stage_) {
            case 0: {
                auto text = engine_.resources().LoadText(ScenePath(load->scene_));
                if (!text) {
                    load->error_ = Missing(load->scene_);
                    Log::Error("[SceneManager] " + load->error_);
                    load->done_ = true;
                    break;
                }
                load->text_ = std::move(*text);
                load->progress_ = 0.45f;
                load->stage_ = 1;
                break;
            }
            case 1:
                load->progress_ = 0.9f;
                load->stage_ = 2;
                break;
            case 2:
                // Waits here at 0.9, for as many polls as it takes, until activation is allowed.
                if (!load->allowSceneActivation) break;
                Activate(load->scene_, load->text_, &load->error_);
                load->text_.clear();
                load->progress_ = 1.0f;
                // Set after a failed activation too; error_ tells the difference.
                load->done_ = true;
                break;
        }
    }
    // Removed after the loop so that no index shifts; the caller's pointer keeps its load alive.
    std::erase_if(loads_, [](const std::shared_ptr<SceneLoad>& l) { return l->done_; });
}

}  // namespace eng
