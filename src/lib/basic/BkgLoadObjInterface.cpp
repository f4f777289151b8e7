#include "basic/BkgLoadObjInterface.h"

#include "basic/fnc.h"

#include <cstdio>

namespace basic {

void BkgLoadObjInterface::print_state(char* txt_ptr, long len, State state) {
  if (len <= 0) {
    return;
  }
  const char* name_ptr = nullptr;
  switch (state) {
    case State_INVALID:
      name_ptr = "INVALID";
      break;
    case State_MISSING:
      name_ptr = "MISSING";
      break;
    case State_LOADING:
      name_ptr = "LOADING";
      break;
    case State_AVAILABLE:
      name_ptr = "AVAILABLE";
      break;
    case State_FAILED:
      name_ptr = "FAILED";
      break;
  }
  if (name_ptr != nullptr) {
    strncpy_0(txt_ptr, name_ptr, len);
  } else {
    std::snprintf(txt_ptr, static_cast<size_t>(len), "Unknown state: %d", static_cast<int>(state));
  }
}

}  // namespace basic
