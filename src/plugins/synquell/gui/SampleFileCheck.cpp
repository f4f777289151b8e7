// The window object's two sample-file operations shared by the oscillator pane and the sample
// status: the sample file chooser and the check of a file before it is used as a sample.

#include <string>
#include <vector>

#include "FBTessalyGui.h"
#include "sys/sys_cocoa/FileSelector.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"
#include "zolt/lsfw/LibSndFileWrapper.h"

namespace {

void show_error(const std::string& text) { sys::SimpleMessageBox().ask("Error", text, sys::SimpleMessageBox::Type_OK, 0); }

constexpr sf_count_t MAX_FRAMES = sf_count_t(1) << 30;

}  // namespace

std::string FBTessalyGui::select_sample_file() {
  sys::FileSelector sel;
  sel.set_filter_list({sys::FileSelector::Filter("All sample files (*.wav, *.aiff, *.aif)", "*.wav,*.aiff,*.aif"),
                       sys::FileSelector::Filter("Microsoft audio files (*.wav)", "*.wav"),
                       sys::FileSelector::Filter("Macintosh audio files (*.aiff, *.aif)", "*.aiff,*.aif"),
                       sys::FileSelector::Filter("All files (*.*)", "*.*")});
  sel.set_active_filter(0);
  sel.set_title("Load Sample File");
  if (sel.select_file_for_opening() != 0) return std::string();
  return sel.get_filename();
}

int FBTessalyGui::check_sample_format(const char* path_0, int& channel) {
  if (path_0 == nullptr || !sys::FileOp::is_existing(path_0)) return -1000;
  zolt::lsfw::LibSndFileWrapper& sf = zolt::lsfw::LibSndFileWrapper::use_instance();
  SF_INFO info{};
  SNDFILE* file = sf.open(path_0, SFM_READ, &info);
  if (file == nullptr) {
    show_error(std::string("Can't open sample file\n") + path_0);
    return -1000;
  }
  int ret = 0;
  if (sf.perror(file) != 0 || (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RAW) {
    show_error("Plug-in cannot read the provided sample file's format.");
    ret = -999;
  }
  if (info.channels != 1 && info.channels != 2) {
    show_error("Sample has " + std::to_string(info.channels) + " channels.\nOnly mono or stereo files are accepted.");
    ret = -998;
  } else if (info.frames <= 0 || info.frames > MAX_FRAMES) {
    show_error("File is too large or too short.");
    ret = -997;
  }
  sf.close(file);
  if (ret == 0 && channel > info.channels - 1) channel = info.channels - 1;
  return ret;
}
