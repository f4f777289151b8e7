#include "SplPathDisplay.h"

#include "FBTessalyBkg.h"
#include "sys/sys_mac/FileOp.h"

namespace {

// A folder that is not set matches nothing.
bool is_in(const FBTessalyBkg& bkg, FBTessalyBkg::PresetDirLookup index, const std::string& folder) {
  const std::string lookup = bkg.get_lookup_sample_dir(index);
  return !lookup.empty() && sys::FileOp::compare_pathname(folder, lookup);
}

}  // namespace

void tweak_spl_path_for_display(const FBTessalyBkg& bkg, std::string& path) {
  const std::string folder = sys::FileOp::extract_pathname(path);
  const std::string name = sys::FileOp::extract_filename(path);
  if (is_in(bkg, FBTessalyBkg::PresetDirLookup_PRESET, folder)) {
    path = "[PRESET]/" + name;
  } else if (is_in(bkg, FBTessalyBkg::PresetDirLookup_FACTORY, folder)) {
    path = name;
  } else if (is_in(bkg, FBTessalyBkg::PresetDirLookup_USER, folder)) {
    path = "[USER_DEF]/" + name;
  }
}
