// Core Foundation arrays, holding a retain on each value (kCFTypeArrayCallBacks only); a mutable
// array is made only as a copy of another.
#pragma once

#include "platform/corefoundation/CFBase.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef const struct __CFArray* CFArrayRef;
typedef struct __CFArray* CFMutableArrayRef;
typedef struct {
  CFIndex version;
} CFArrayCallBacks;
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

CFTypeID CFArrayGetTypeID(void);
// Null for a negative count, null values with a positive count, or other callbacks.
CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks);
CFIndex CFArrayGetCount(CFArrayRef theArray);
// Null outside the array.
const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx);
// The same values, retained again. capacity 0: no limit; null for a negative capacity, one
// below the count, or no array.
CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity, CFArrayRef theArray);

#ifdef __cplusplus
}
#endif
