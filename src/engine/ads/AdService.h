#pragma once
// An advertising service as the game sees it: set up once, asked to load an ad of a kind for a
// unit (a placement or an ad-unit name), asked whether one is loaded, and asked to show it. Every
// answer comes back through a callback, possibly late, possibly never, and possibly from outside
// the frame loop; a caller that gets no answer goes on without an ad.
#include <functional>
#include <string>

namespace eng {

enum class AdKind { Interstitial, Rewarded };

// How a shown ad ended. Completed: watched to the end; Skipped: left early; Unknown: the service
// could not tell; Failed: it never showed.
enum class AdShowResult { Completed, Skipped, Unknown, Failed };

struct AdShowListener {
    std::function<void()> started;
    // The player earned the ad's reward (before it finishes).
    std::function<void()> rewarded;
    std::function<void(AdShowResult)> finished;
};

class AdService {
public:
    virtual ~AdService() = default;

    virtual void Initialize(const std::string& appId, std::function<void(bool succeeded)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(AdKind kind, const std::string& unit, std::function<void(bool loaded)> done) = 0;
    virtual bool IsLoaded(AdKind kind, const std::string& unit) const = 0;
    // Showing uses up the loaded ad.
    virtual void Show(AdKind kind, const std::string& unit, AdShowListener listener) = 0;
    // Forgets a loaded ad, and any answer still due for it.
    virtual void Discard(AdKind kind, const std::string& unit) = 0;
    // A turn of the frame loop, for services that work in the game's time; unscaled seconds.
    virtual void Poll(float /*seconds*/) {}
};

}  // namespace eng
