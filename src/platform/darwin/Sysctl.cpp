/*
 * Answers name lookups with a 32-bit integer that comes from an installed hook or, without one,
 * from cpuid leaf 1. The value is then returned through the length-and-buffer convention of
 * sysctl. The hook pointer is the only shared state and is atomic, so it can be changed while
 * other threads look names up.
 */
#include "platform/darwin/Sysctl.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

std::atomic<platform::darwin::SysctlIntHook> hook_ptr{nullptr};

bool query_cpu(const char* name, int32_t& val) {
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
#if defined(__x86_64__) || defined(__i386__)
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
    // With leaf 1 unavailable, the feature bits all read 0: the three names stay known and report
    // 0 rather than failing.
    eax = ebx = ecx = edx = 0;
  }
#endif
  if (std::strcmp(name, "hw.optional.sse") == 0) {
    val = (edx >> 25) & 1;
  } else if (std::strcmp(name, "hw.optional.sse2") == 0) {
    val = (edx >> 26) & 1;
  } else if (std::strcmp(name, "hw.optional.sse3") == 0) {
    val = ecx & 1;
  } else {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen) {
  (void)newlen;
  if (name == nullptr) {
    errno = EINVAL;
    return -1;
  }
  int32_t val = 0;
  // Loaded once, so the null test and the call use the same pointer even if the hook changes in
  // between. The acquire pairs with the release in set_sysctl_int_hook.
  const platform::darwin::SysctlIntHook hook = hook_ptr.load(std::memory_order_acquire);
  const bool known = (hook != nullptr) ? hook(name, val) : query_cpu(name, val);
  if (!known) {
    errno = ENOENT;
    return -1;
  }
  // Comes after the name lookup, so an unknown name gives ENOENT even when a new value is passed.
  if (newp != nullptr) {
    errno = EPERM;
    return -1;
  }
  if (oldlenp == nullptr) {
    return 0;
  }
  // Size query: reports 4 without writing a value, so that the caller can allocate a buffer.
  if (oldp == nullptr) {
    *oldlenp = sizeof(val);
    return 0;
  }
  // A larger buffer is fine: a length of 8 comes back as 4. On ENOMEM the caller's length is left
  // as it was.
  if (*oldlenp < sizeof(val)) {
    errno = ENOMEM;
    return -1;
  }
  std::memcpy(oldp, &val, sizeof(val));
  *oldlenp = sizeof(val);
  return 0;
}

namespace platform::darwin {

void set_sysctl_int_hook(SysctlIntHook hook) { hook_ptr.store(hook, std::memory_order_release); }

}  // namespace platform::darwin
