/*
 * Puts up the open dialog for a sample file and binds the format check to the process-wide
 * libsndfile wrapper. The two steps are independent, so a path from elsewhere can be checked too.
 */
#include <SampleFileCheck.h>

#include "sys/sys_cocoa/FileSelector.h"
#include "zolt/lsfw/LibSndFileWrapper.h"

std::string SampleFileCheck::select_file() {
  sys::FileSelector selector;
  sys::FileSelector::FilterList filter_list;
  filter_list.emplace_back("All sample files (*.wav, *.aiff, *.aif)", "*.wav,*.aiff,*.aif");
  filter_list.emplace_back("Microsoft audio files (*.wav)", "*.wav");
  filter_list.emplace_back("Macintosh audio files (*.aiff, *.aif)", "*.aiff,*.aif");
  filter_list.emplace_back("All files (*.*)", "*.*");
  selector.set_filter_list(filter_list);
  // Index 0 is the first filter added above, so reordering the list changes the default.
  selector.set_active_filter(0);
  selector.set_title("Load Sample File");

  // Cancelling and a failed dialog both end as an empty string.
  if (selector.select_file_for_opening() != 0) {
    return std::string();
  }
  return selector.get_filename();
}

int SampleFileCheck::check_format(const char* path_0, int& channel) {
  return check_format(zolt::util::SingletonBase<zolt::lsfw::LibSndFileWrapper>::use_instance(), path_0, channel);
}

void SampleFileCheck::show_error(const std::string& msg) {
  sys::SimpleMessageBox box;
  box.ask("Error", msg, sys::SimpleMessageBox::Type_OK, 0);
}
