/*
 * Shortens a sample path for display by comparing its folder with up to three lookup folders,
 * taken from the background object passed in or reached through the DSP object.
 */
#include "SplPathDisplay.h"

#include <typeinfo>

#include "FBTessalyBkg.h"
#include "rezi/DspInterface.h"
#include "sys/sys_mac/FileOp.h"

void tweak_spl_path_for_display(std::string& path, const FBTessalyBkg& bkg) {
  static const char* const PREFIX_ARR[3] = {"[PRESET]/", "", "[USER_DEF]/"};
  const std::string folder = sys::FileOp::extract_pathname(path);
  for (int kind = 0; kind < 3; ++kind) {
    const std::string dir = bkg.get_lookup_sample_dir(kind);
    // The first match wins, so if two kinds share a folder the lower one gives the prefix.
    if (!dir.empty() && sys::FileOp::compare_pathname(folder, dir)) {
      path = PREFIX_ARR[kind] + sys::FileOp::extract_filename(path);
      return;
    }
  }
}

void tweak_spl_path_for_display(std::string& path, const rezi::DspInterface& dsp) {
  const auto* bkg = dynamic_cast<const FBTessalyBkg*>(dsp.get_bkg());
  if (bkg == nullptr) throw std::bad_cast();
  tweak_spl_path_for_display(path, *bkg);
}
