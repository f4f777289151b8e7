#include "platform/carbon/MacMemory.h"

#include "platform/carbon/MacErrors.h"

#include <cstdlib>
#include <cstring>

namespace {

// The master pointer comes first, so a pointer to the record is the handle.
struct HandleRec {
  Ptr master;
  Size size;
};

// This code lives in bundles that hosts dlopen. The initial-exec model keeps these few bytes in
// the static TLS block: access needs no __tls_get_addr call, and the leak checker of the
// sanitized build, which misreads dynamic TLS blocks of dlopen'd modules, does not meet them.
thread_local __attribute__((tls_model("initial-exec"))) OSErr t_mem_error = noErr;

HandleRec* rec_of(Handle h) { return reinterpret_cast<HandleRec*>(h); }

Handle new_handle(Size byteCount, bool clear) {
  if (byteCount < 0) {
    t_mem_error = paramErr;
    return nullptr;
  }
  HandleRec* rec = static_cast<HandleRec*>(std::malloc(sizeof(HandleRec)));
  Ptr data = static_cast<Ptr>(std::malloc(byteCount == 0 ? 1 : static_cast<size_t>(byteCount)));
  if (rec == nullptr || data == nullptr) {
    std::free(rec);
    std::free(data);
    t_mem_error = memFullErr;
    return nullptr;
  }
  if (clear) {
    std::memset(data, 0, static_cast<size_t>(byteCount));
  }
  rec->master = data;
  rec->size = byteCount;
  t_mem_error = noErr;
  return &rec->master;
}

}  // namespace

extern "C" {

Handle NewHandle(Size byteCount) { return new_handle(byteCount, false); }

Handle NewHandleClear(Size byteCount) { return new_handle(byteCount, true); }

void DisposeHandle(Handle h) {
  if (h == nullptr) {
    t_mem_error = nilHandleErr;
    return;
  }
  HandleRec* rec = rec_of(h);
  std::free(rec->master);
  std::free(rec);
  t_mem_error = noErr;
}

Size GetHandleSize(Handle h) {
  if (h == nullptr) {
    t_mem_error = nilHandleErr;
    return 0;
  }
  t_mem_error = noErr;
  return rec_of(h)->size;
}

void SetHandleSize(Handle h, Size newSize) {
  if (h == nullptr) {
    t_mem_error = nilHandleErr;
    return;
  }
  if (newSize < 0) {
    t_mem_error = paramErr;
    return;
  }
  HandleRec* rec = rec_of(h);
  Ptr data = static_cast<Ptr>(std::realloc(rec->master, newSize == 0 ? 1 : static_cast<size_t>(newSize)));
  if (data == nullptr) {
    t_mem_error = memFullErr;
    return;
  }
  rec->master = data;
  rec->size = newSize;
  t_mem_error = noErr;
}

void HLock(Handle) { t_mem_error = noErr; }

void HUnlock(Handle) { t_mem_error = noErr; }

OSErr MemError(void) { return t_mem_error; }

}  // extern "C"
