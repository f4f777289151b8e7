/*
 * Asks for a folder, makes it the instrument's sample directory, then has the sample DSP retry the
 * samples it lacks.
 */
#include <SampleDirListener.h>

#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "sys/sys_cocoa/DirectorySelector.h"

#include <exception>

int SampleDirListener::do_act() {
  sys::DirectorySelector selector;
  selector.set_title("Select your sample directory:");
  if (selector.select_directory() != 0) {
    return 0;
  }
  if (_bkg_ptr == nullptr) {
    return -1;
  }
  // A menu action: nothing may escape into the toolkit's event handling.
  try {
    _bkg_ptr->set_user_defined_sample_dir(selector.get_dir_path());
    // If this cast fails, the folder stays set, but bad_cast ends the action with -1 and no
    // rescan.
    FBTessalyDsp& dsp = dynamic_cast<FBTessalyDsp&>(*_bkg_ptr->get_dsp());
    static_cast<SplGuiProcInterface&>(dsp.use_spl_dsp()).rescan_all_bad_samples();
  } catch (const std::exception&) {
    return -1;
  }
  return 0;
}
