// Memory Manager handles: relocatable blocks reached through a master pointer. Here a handle is
// a heap record whose first member is the master pointer, so `*h` is the block's data.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// A new block of byteCount bytes (contents undefined), or null with MemError() memFullErr.
Handle NewHandle(Size byteCount);
// As NewHandle, with the bytes set to zero.
Handle NewHandleClear(Size byteCount);
// Frees the handle and its block; null is accepted and ignored.
void DisposeHandle(Handle h);
// The block's size in bytes; 0 (MemError() nilHandleErr) for a null handle.
Size GetHandleSize(Handle h);
// Resizes the block, keeping its leading bytes; MemError() tells whether it worked.
void SetHandleSize(Handle h, Size newSize);
// Handles never move in this stand-in; locking is accepted and changes nothing.
void HLock(Handle h);
void HUnlock(Handle h);
// The result of the calling thread's last Memory Manager call.
OSErr MemError(void);

#ifdef __cplusplus
}
#endif
