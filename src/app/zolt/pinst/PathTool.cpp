#include "zolt/pinst/PathTool.h"

#include "zolt/sys/FilesystemSpec.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Folders.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace zolt::pinst {

const char* const PathTool::_prefix_0 = "!MACOS";

namespace {

// A decimal number at the start of the text (sign allowed, trailing text ignored) that fits in
// 16 signed bits.
bool read_vol(int16_t& vol, const std::string& txt) {
  size_t digit = (!txt.empty() && (txt[0] == '-' || txt[0] == '+')) ? 1 : 0;
  if (digit >= txt.size() || !std::isdigit(static_cast<unsigned char>(txt[digit]))) {
    return false;
  }
  long val = 0;
  for (size_t pos = digit; pos < txt.size() && std::isdigit(static_cast<unsigned char>(txt[pos])); ++pos) {
    val = val * 10 + (txt[pos] - '0');
    if (val > 32768) {
      return false;
    }
  }
  if (txt[0] == '-') {
    val = -val;
  }
  if (val < INT16_MIN || val > INT16_MAX) {
    return false;
  }
  vol = static_cast<int16_t>(val);
  return true;
}

// "0x" and exactly eight hexadecimal digits.
bool read_hex_type(uint32_t& type, const std::string& txt) {
  uint32_t val = 0;
  for (size_t pos = 2; pos < txt.size(); ++pos) {
    const int c = static_cast<unsigned char>(txt[pos]);
    if (!std::isxdigit(c)) {
      return false;
    }
    val = (val << 4) | uint32_t(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
  }
  type = val;
  return true;
}

}  // namespace

int PathTool::get_vol_info(bool& found, int16_t& vol, uint32_t& type, std::string& token, const std::string& path) {
  found = false;
  const size_t start = path.find(_prefix_0);
  if (start == std::string::npos) {
    return 0;
  }
  const size_t sep_1 = path.find('@', start + 1);
  if (sep_1 == std::string::npos) {
    return 0;
  }
  const size_t sep_2 = path.find('@', sep_1 + 1);
  if (sep_2 == std::string::npos || sep_2 == sep_1 + 1) {
    return 0;
  }
  const size_t end = path.find('!', sep_2 + 1);
  if (end == std::string::npos || end == sep_2 + 1) {
    return 0;
  }
  int16_t vol_read = 0;
  if (!read_vol(vol_read, path.substr(sep_1 + 1, sep_2 - sep_1 - 1))) {
    return -1;
  }
  const std::string type_txt = path.substr(sep_2 + 1, end - sep_2 - 1);
  uint32_t type_read = 0;
  if (type_txt.size() == 10 && type_txt.compare(0, 2, "0x") == 0) {
    if (!read_hex_type(type_read, type_txt)) {
      return -1;
    }
  } else if (type_txt.size() == 4) {
    for (char c : type_txt) {
      type_read = (type_read << 8) | static_cast<unsigned char>(c);
    }
  } else {
    return 0;
  }
  found = true;
  vol = vol_read;
  type = type_read;
  token = path.substr(start, end + 1 - start);
  return 0;
}

int PathTool::get_temp_path(std::string& folder, const std::string& path) {
  ZOLT_LOG_INFO("get_temp_path for %1%", path.c_str());
  if (path.empty()) {
    return -1;
  }
  const char delimiter = static_cast<char>(sys::FilesystemSpec::use_instance().get_default_dir_delimiter());
  std::string candidate = path;
  size_t pos = path.size() - 1;
  for (;;) {
    UInt8 answer[1024];
    if (FSPathGetTemporaryDirectoryForReplaceObject(reinterpret_cast<const UInt8*>(candidate.c_str()), answer, sizeof(answer), 0) == noErr) {
      folder = reinterpret_cast<const char*>(answer);
      ZOLT_LOG_INFO("found temp path %1%", folder.c_str());
      return 0;
    }
    if (pos == 0) {
      ZOLT_LOG_INFO("looop end");
      return -1;
    }
    pos = path.rfind(delimiter, pos - 1);
    if (pos == std::string::npos) {
      return -1;
    }
    candidate = path.substr(0, pos);
    ZOLT_LOG_INFO("trying %1%", candidate.c_str());
  }
}

}  // namespace zolt::pinst
