#pragma once
// Allocations made while a LeaksIgnored lives are not reported as leaks by the leak checker of
// the sanitizer builds: for what SDL and the system libraries under it keep on purpose, or lose
// where nothing can free it.
#if defined(__SANITIZE_ADDRESS__)
#define GORB_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GORB_LEAK_CHECKS 1
#endif
#endif
#ifdef GORB_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace gorb::testing {

struct LeaksIgnored {
#ifdef GORB_LEAK_CHECKS
    LeaksIgnored() { __lsan_disable(); }
    ~LeaksIgnored() { __lsan_enable(); }
#else
    LeaksIgnored() {}
    ~LeaksIgnored() {}
#endif
    LeaksIgnored(const LeaksIgnored&) = delete;
    LeaksIgnored& operator=(const LeaksIgnored&) = delete;
};

}  // namespace gorb::testing
