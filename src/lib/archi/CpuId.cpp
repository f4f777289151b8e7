#include "archi/CpuId.h"

#include "platform/darwin/Sysctl.h"

#include <cstdint>

namespace archi {

namespace {

// True when the query succeeded; val then holds the answer.
bool query(const char* name, bool& flag) {
  std::int32_t answer = 0;
  size_t len = sizeof(answer);
  if (sysctlbyname(name, &answer, &len, nullptr, 0) != 0) {
    return false;
  }
  flag = (answer != 0);
  return true;
}

}  // namespace

CpuId CpuId::_instance;

CpuId::CpuId() {
  query("hw.optional.sse", _sse_flag);
  query("hw.optional.sse2", _sse2_flag);
  if (_isse_flag || _sse_flag) {
    _generic_sse_flag = true;
  }
  if (_sse2_flag) {
    _generic_sse2_flag = true;
  }
}

}  // namespace archi
