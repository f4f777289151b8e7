// Platform folder tokens in install targets ("!MACOS@<domain>@<type>!", the type as four
// characters or as "0x" and eight hexadecimal digits) and the folder in which an item is prepared
// before it replaces its target.
#pragma once

#include <cstdint>
#include <string>

namespace zolt::pinst {

class PathTool {
public:
  // The token's text starts with this.
  static const char* const _prefix_0;

  // found is set true with the domain or volume number, the folder type and the token's text
  // when the path holds a whole token; otherwise found is false and the other outputs are left
  // alone. -1 when the token's number or hexadecimal type cannot be read, else 0.
  static int get_vol_info(bool& found, int16_t& vol, uint32_t& type, std::string& token, const std::string& path);

  // The folder (ending as the platform gives it) to prepare an item in that will replace the
  // object at path, found at the path or the nearest existing folder above it. 0, or -1 when
  // none answers.
  static int get_temp_path(std::string& folder, const std::string& path);

  PathTool() = delete;
};

}  // namespace zolt::pinst
