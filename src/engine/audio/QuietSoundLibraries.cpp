#include "engine/audio/QuietSoundLibraries.h"

#include <cstdlib>

#if defined(BRAKK_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

namespace eng {

namespace {
#if defined(BRAKK_HAVE_ALSA)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif
}  // namespace

QuietSoundLibraries::QuietSoundLibraries() {
    // OpenAL Soft reads it once, when the first device opens.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(BRAKK_HAVE_ALSA)
    // OpenAL's ALSA back end loads the same libasound, so its probing reports come here.
    snd_lib_error_set_handler(&IgnoreAlsaError);
#endif
}

QuietSoundLibraries::~QuietSoundLibraries() {
#if defined(BRAKK_HAVE_ALSA)
    snd_lib_error_set_handler(nullptr);
#endif
}

}  // namespace eng
