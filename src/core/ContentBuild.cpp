/*
 * Loads shipped content in a headless engine and gathers what goes wrong in one report.
 * BuildContent makes the report and a ContentBuilder that writes into it by reference, while
 * LogToReport sends the engine's own warnings and errors to the same place. Templates come first,
 * then scenes, then animator set-ups. What is built hangs below one holder object and is cleared
 * before the next file, so that a check sees only its own file's objects.
 */
#include "core/ContentBuild.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextFile.h"
#include "engine/scene/World.h"

namespace brakk {

namespace {

namespace fs = std::filesystem;

// The scenes the game opens by name: at launch, for the loading screen, for the level.
const char* const kOpenedScenes[] = {"StartUp", "Loading", "Game"};

// The resource paths of the JSON files below folder ("Prefabs/City/City_Prefab"), sorted.
std::vector<std::string> JsonResources(const fs::path& contentDir, const char* folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code form a missing folder gives an empty list instead of an exception.
    for (fs::recursive_directory_iterator it(contentDir / folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path resource = it->path().lexically_relative(contentDir);
        resource.replace_extension();
        paths.push_back(resource.generic_string());
    }
    // Directory order is unspecified; sorting keeps the report's order the same from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ContentBuilder {
public:
    ContentBuilder(const fs::path& contentDir, ContentReport& report)
        : dir_(contentDir), report_(report), log_(report), engine_(CheckEngineConfig(contentDir)) {
        // Everything is built below an inactive object, so that nothing wakes.
        holder_ = eng::GameObject::Create("ContentCheck");
        holder_->SetActive(false);
    }

    void Run() {
        for (const std::string& path : JsonResources(dir_, "Prefabs")) BuildTemplate(path);
        for (const char* name : kOpenedScenes)
            if (!engine_.scenes().SceneExists(name))
                Error(eng::SceneManager::ScenePath(name) + ": missing; the game opens the scene " + name + " by name");
        // sizeof counts the closing zero, so 8 - 1 = 7 characters are cut: "Scenes/Game" becomes
        // "Game".
        for (const std::string& path : JsonResources(dir_, "Scenes")) BuildScene(path.substr(sizeof "Scenes/" - 1));
        for (const std::string& path : JsonResources(dir_, "Animators")) ReadSetUp(path);
    }

private:
    // A broken template shows again in every file that includes it; it is reported once.
    void Error(std::string message) {
        // The set keeps a copy of the message, so it can be moved afterwards. Lines that reach the
        // report through the log do not pass this set.
        if (reported_.insert(message).second) report_.errors.push_back(std::move(message));
    }

    void BuildTemplate(const std::string& path) {
        try {
            auto tpl = engine_.resources().LoadTemplateOrThrow(path);
            if (!tpl) {
                Error(path + ": cannot be read");
                return;
            }
            eng::GameObject* built = eng::Instantiate(*tpl, &holder_->transform());
            CheckSetUpsNamed(path, *built, built->name());
        } catch (const eng::ContentError& e) {
            Error(e.what());
        }
        // Reached after a ContentError too, so a half-built object does not stay for the next
        // template.
        Clear();
    }

    void BuildScene(const std::string& name) {
        const std::string file = eng::SceneManager::ScenePath(name);
        std::optional<std::string> text = eng::ReadTextFile(dir_ / file);
        if (!text) {
            Error(file + ": cannot be read");
            return;
        }
        try {
            eng::InstantiateScene(eng::SceneFile::Parse(*text, file), {}, &holder_->transform());
            // The holder was empty before, so its children are just this scene's top objects.
            for (eng::Transform* top : holder_->transform().children())
                CheckSetUpsNamed(file, top->gameObject(), top->gameObject().name());
        } catch (const eng::ContentError& e) {
            Error(e.what());
        }
        Clear();
    }

    void ReadSetUp(const std::string& path) {
        std::optional<std::string> text = eng::ReadTextFile(dir_ / (path + ".json"));
        if (!text) {
            Error(path + ": cannot be read");
            return;
        }
        try {
            // Only parsed; the result is dropped, as the exception is what counts.
            eng::AnimatorController::Parse(*text, path);
        } catch (const eng::ContentError& e) {
            Error(e.what());
        }
    }

    // An animator whose set-up is missing stands still in the game, with one log line.
    void CheckSetUpsNamed(const std::string& file, eng::GameObject& object, const std::string& objectPath) {
        // An empty controller name is accepted. The recursion lengthens objectPath by one name at
        // each level, as in "City/Gate/Door".
        for (eng::Animator* animator : object.GetComponents<eng::Animator>())
            if (!animator->controller.empty() && !engine_.resources().Exists(animator->controller, {".json"}))
                Error(file + ": object '" + objectPath + "': component 'Animator': field 'controller': no animator set-up '" +
                      animator->controller + "'");
        for (eng::Transform* child : object.transform().children())
            CheckSetUpsNamed(file, child->gameObject(), objectPath + "/" + child->gameObject().name());
    }

    void Clear() {
        // A copy of the child list, since destroying a child would change the list being walked.
        std::vector<eng::Transform*> built = holder_->transform().children();
        for (eng::Transform* t : built) engine_.world().DestroyImmediate(&t->gameObject());
    }

    fs::path dir_;
    ContentReport& report_;
    LogToReport log_;  // before the engine: it logs as it starts (the controls file)
    // Destroyed before log_, as members go in reverse order, so lines logged at shut-down are
    // still reported.
    eng::Engine engine_;
    eng::GameObject* holder_ = nullptr;
    std::set<std::string> reported_;
};

}  // namespace

eng::EngineConfig CheckEngineConfig(const fs::path& contentDir) {
    eng::EngineConfig config;
    config.headless = true;
    config.contentRoots = {contentDir.string(), BRAKK_BUILD_CONTENT_DIR};
    return config;
}

// The sink holds the report by reference, so the report has to outlive this object. Other log
// levels are dropped meanwhile. Nested instances must end in reverse order, or the wrong sink
// comes back.
LogToReport::LogToReport(ContentReport& report)
    : previous_(eng::Log::SetSink([&report](eng::LogLevel level, std::string_view line) {
          if (level == eng::LogLevel::Error) report.errors.emplace_back(line);
          if (level == eng::LogLevel::Warning) report.warnings.emplace_back(line);
      })) {}

LogToReport::~LogToReport() { eng::Log::SetSink(previous_); }

ContentReport BuildContent(const fs::path& contentDir) {
    ContentReport report;
    // The builder is a temporary: its engine is gone and the old sink is back before the report is
    // returned.
    ContentBuilder(contentDir, report).Run();
    return report;
}

}  // namespace brakk
