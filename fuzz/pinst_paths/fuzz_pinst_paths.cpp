// Install targets as a script writes them: the folder token reader, the domain of a path and a
// text pattern's replacement, on any bytes. The input is split at its first NUL into the path and
// the pattern. No folder is asked for (that would make folders).
#include "zolt/pinst/PathExpander.h"
#include "zolt/pinst/PathTool.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in(reinterpret_cast<const char*>(data), size);
  const size_t nul = in.find('\0');
  const std::string path = in.substr(0, nul);
  const std::string pattern = nul == std::string::npos ? std::string("$P") : in.substr(nul + 1);

  bool found = false;
  int16_t vol = 0;
  uint32_t type = 0;
  std::string token;
  const int ret = zolt::pinst::PathTool::get_vol_info(found, vol, type, token, path);
  if (found && (ret != 0 || token.compare(0, 6, zolt::pinst::PathTool::_prefix_0) != 0 || token.back() != '!'
                || path.find(token) == std::string::npos)) {
    std::abort();
  }
  zolt::pinst::PathExpander::get_domain(path);
  std::string out;
  if (zolt::pinst::PathExpander::expand(out, path, pattern, "/R") && out.size() != path.size() - pattern.size() + 2) {
    std::abort();
  }
  return 0;
}
