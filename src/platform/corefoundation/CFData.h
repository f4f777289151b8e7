// Core Foundation data: an immutable byte block that owns a copy of its bytes.
#pragma once

#include "platform/corefoundation/CFBase.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef const struct __CFData* CFDataRef;

CFTypeID CFDataGetTypeID(void);
// A copy of length bytes (bytes may be null when length is 0); null for a negative length.
CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
// The stand-in keeps a copy too; the caller's bytes are never freed (only kCFAllocatorNull is
// accepted as deallocator, anything else answers null).
CFDataRef CFDataCreateWithBytesNoCopy(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length, CFAllocatorRef bytesDeallocator);
CFIndex CFDataGetLength(CFDataRef theData);
// Null for an empty block.
const UInt8* CFDataGetBytePtr(CFDataRef theData);

#ifdef __cplusplus
}
#endif
