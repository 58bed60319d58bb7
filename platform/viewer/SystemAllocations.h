#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine {

/// Marks allocations made by the system's graphics driver while it loads and compiles (Mesa keeps some
/// for the life of the process) as not ours, so the leak checker still reports our own leaks.
class SystemAllocationsScope {
public:
#if defined(__SANITIZE_ADDRESS__)
    SystemAllocationsScope() {
        __lsan_disable();
    }
    ~SystemAllocationsScope() {
        __lsan_enable();
    }
#else
    SystemAllocationsScope() {}
    ~SystemAllocationsScope() {}
#endif
    SystemAllocationsScope(const SystemAllocationsScope&) = delete;
    SystemAllocationsScope& operator=(const SystemAllocationsScope&) = delete;
};

}  // namespace Engine
