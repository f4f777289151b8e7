#include "zolt/pinst/PathExpander.h"

#include "zolt/pinst/PathTool.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/zdbg/Log.h"

#include "platform/carbon/Folders.h"

namespace zolt::pinst {

PathExpander::Domain PathExpander::get_domain(const std::string& path) {
  bool found = false;
  int16_t vol = 0;
  uint32_t type = 0;
  std::string token;
  if (PathTool::get_vol_info(found, vol, type, token, path) != 0) {
    ZOLT_LOG_ERROR("PathTool::get_vol_info returned an error");
    return Domain_NONE;
  }
  if (!found) {
    return Domain_NONE;
  }
  return vol == kUserDomain ? Domain_USER : vol == kLocalDomain ? Domain_LOCAL : Domain_NONE;
}

bool PathExpander::expand(std::string& out, const std::string& in, const std::string& pattern, const std::string& replacement) {
  // An empty pattern would be found everywhere and never run out.
  const size_t pos = pattern.empty() ? std::string::npos : in.find(pattern);
  if (pos == std::string::npos) {
    out = in;
    return false;
  }
  out = in.substr(0, pos) + replacement + in.substr(pos + pattern.size());
  return true;
}

int PathExpander::expand_platform(std::string& out, const std::string& in, bool& expanded) {
  bool found = false;
  int16_t vol = 0;
  uint32_t type = 0;
  std::string token;
  const int err = PathTool::get_vol_info(found, vol, type, token, in);
  if (err != 0) {
    ZOLT_LOG_ERROR("get_vol_info () : failed for path %1%", in.c_str());
    expanded = false;
    return err;
  }
  if (!found) {
    out = in;
    expanded = false;
    return 0;
  }
  const sys::FileRefSPtr folder = sys::FileRefFactory::from_folder_type(vol, type);
  std::string folder_path;
  if (folder.get() != nullptr) {
    try {
      folder_path = folder->to_utf8_path();
    } catch (...) {
      folder_path.clear();
    }
  }
  if (folder_path.empty()) {
    ZOLT_LOG_ERROR("expand_platform () : can't retreive folder for vref_num %1x% and os_type %2x%",
                   static_cast<unsigned int>(static_cast<uint16_t>(vol)), static_cast<unsigned int>(type));
    expanded = false;
    return -1;
  }
  while (folder_path.size() > 1 && folder_path.back() == '/') {
    folder_path.pop_back();
  }
  expand(out, in, token, folder_path);
  expanded = true;
  return 0;
}

}  // namespace zolt::pinst
