// sysctlbyname for the processor capability names "hw.optional.sse", "hw.optional.sse2" and
// "hw.optional.sse3", answered from cpuid. Every other name is unknown (ENOENT).
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Returns 0 and writes an int32 into oldp when *oldlenp allows 4 bytes; -1 with errno set
// otherwise (ENOENT unknown name, ENOMEM answer buffer too small, EPERM a new value given).
int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen);

#ifdef __cplusplus
}

namespace platform::darwin {

// Test hook: when set, it answers in place of the processor. It returns false to make the
// name unknown, or true with the value to report. nullptr restores the processor's answers.
using SysctlIntHook = bool (*)(const char* name, int32_t& val);
void set_sysctl_int_hook(SysctlIntHook hook);

}  // namespace platform::darwin
#endif
