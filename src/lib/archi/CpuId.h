#pragma once
// The SIMD instruction sets that the processor offers, filled once while the bundle is loaded
// and read-only afterwards. Readers use archi::CpuId::_instance directly.

namespace archi {

class CpuId {
public:
  CpuId();

  bool _generic_3dnow_flag = false;  // never set on this platform
  bool _generic_sse_flag = false;    // SSE or the further SIMD flag
  bool _generic_sse2_flag = false;   // SSE2
  bool _isse_flag = false;           // further SIMD flag, never set on this platform
  bool _mmx_flag = false;            // never set on this platform
  bool _3dnow_flag = false;          // never set on this platform
  bool _sse_flag = false;            // from the system's SSE capability query
  bool _sse2_flag = false;           // from the system's SSE2 capability query

  static CpuId _instance;
};

}  // namespace archi
