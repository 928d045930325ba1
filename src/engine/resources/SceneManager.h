#pragma once
// Scenes by name: content/Scenes/<name>.json. Loading a scene destroys every object of the previous
// one except those kept across loads.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

// A scene loading in the background: progress rises to 0.9 and waits there until activation is allowed.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& scene() const { return scene_; }
    // Set when the scene could not be built; the previous scene is then kept.
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    std::string scene_;
    std::string text_;
    int stage_ = 0;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // The resource file of a scene: "Scenes/<name>.json".
    static std::string ScenePath(const std::string& name);
    bool SceneExists(const std::string& name) const;
    // Replaces the scene at once; false (and a log line) when it is missing or broken, with the
    // reason, which names the file, in *error when given.
    bool LoadScene(const std::string& name, std::string* error = nullptr);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& activeScene() const { return active_; }

    // Advances background loads; the engine calls it once per frame.
    void Poll();

private:
    bool Activate(const std::string& name, const std::string& text, std::string* error);
    Engine& engine_;
    std::string active_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace eng
