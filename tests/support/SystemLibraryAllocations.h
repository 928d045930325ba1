#pragma once
// System libraries (D-Bus through SDL, Mesa's GL driver) keep some allocations for the life of
// the process. What is allocated while one of these is alive is left out of leak checks, so wrap
// only the call that starts such a library.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace brakk::test {

class SystemLibraryAllocations {
public:
    SystemLibraryAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~SystemLibraryAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    SystemLibraryAllocations(const SystemLibraryAllocations&) = delete;
    SystemLibraryAllocations& operator=(const SystemLibraryAllocations&) = delete;
};

}  // namespace brakk::test
