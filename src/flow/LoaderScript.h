#pragma once
// The loading screen of the scene "Loading": shows the game's name and a bar while "Game" loads
// in the background, then lets it take over.
#include <memory>

#include "engine/resources/SceneManager.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace brakk {

class LoaderScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> preloaderPanel;
    // The bar; its fill amount shows the progress.
    eng::Ref<eng::Image> loadingBarFillTransform;
    eng::Ref<eng::Text> loadingBarText;
    eng::Ref<eng::GameObject> FadeIn;
    eng::Ref<eng::GameObject> FadeOut;
    std::shared_ptr<eng::SceneLoad> _asyncOperation;
    // Where the bar is heading.
    float loadingProgress = 0;
    float waitSeconds = 1;

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("preloaderPanel", preloaderPanel);
        v("loadingBarFillTransform", loadingBarFillTransform);
        v("loadingBarText", loadingBarText);
        v("FadeIn", FadeIn);
        v("FadeOut", FadeOut);
        v("waitSeconds", waitSeconds);
    }

private:
    eng::Sequence Preload();
    eng::Sequence LoadLevelAsync();
    float Fill() const;
    static void Show(const eng::Ref<eng::GameObject>& object, bool shown);
};

}  // namespace brakk
