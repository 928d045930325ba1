/*
 * Picks the content folders by probing two places relative to the executable and falling back to
 * two compiled-in paths. The first match is returned alone, without the build's folders.
 */
#include "engine/app/ContentRoots.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <system_error>

namespace eng {

namespace fs = std::filesystem;

std::vector<std::string> ContentRootsFor(const fs::path& executableFolder) {
    if (!executableFolder.empty()) {
        // A folder counts when it holds scenes: an empty leftover must not hide the build's.
        for (const fs::path& candidate : {executableFolder / ".." / "share" / "brakk" / "content",
                                          executableFolder / "content"}) {
            // With an error code, a missing or unreadable folder counts as no match instead of
            // throwing.
            std::error_code ec;
            if (fs::is_directory(candidate / "Scenes", ec)) return {fs::weakly_canonical(candidate, ec).string()};
        }
    }
    return {BRAKK_BUILD_CONTENT_DIR, BRAKK_CONTENT_DIR};
}

std::vector<std::string> DefaultContentRoots() {
    fs::path folder;
    // SDL may return null; the folder then stays empty and the probing is skipped.
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return ContentRootsFor(folder);
}

}  // namespace eng
