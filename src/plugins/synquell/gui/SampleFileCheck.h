#pragma once
// Choosing a sample file and checking, before anything is loaded, that the instrument can play
// it. Both block the main thread while their dialog or message box is up; neither keeps state.

#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"

#include <sndfile.h>

#include <cstdint>
#include <string>

class SampleFileCheck {
public:
  enum Err {
    Err_OK = 0,
    Err_CANNOT_OPEN = -1000,  // no such file, or the reader cannot open it
    Err_FORMAT = -999,        // an error for the opened file, or headerless raw data
    Err_CHANNELS = -998,      // neither mono nor stereo
    Err_LENGTH = -997,        // no frame, or more than MAX_FRAMES
  };

  static constexpr int64_t MAX_FRAMES = int64_t(1) << 30;

  // The full path of the chosen file; empty when the user cancelled or the dialog failed.
  static std::string select_file();

  // 0 when the file is usable, else one of the negative codes above, each failure but a missing
  // file told in an "Error" box. channel: the channel the caller wants; on success it is lowered
  // to the file's last channel when it is larger, on failure it is left as it was.
  static int check_format(const char* path_0, int& channel);

  // The same through any reader with open(path, mode, info), perror(file) and close(file)
  // (the libsndfile wrapper, or a test's stand-in).
  template <class R>
  static int check_format(R& reader, const char* path_0, int& channel);

private:
  static void show_error(const std::string& msg);
};

template <class R>
int SampleFileCheck::check_format(R& reader, const char* path_0, int& channel) {
  if (path_0 == nullptr || !sys::FileOp::is_existing(path_0)) {
    return Err_CANNOT_OPEN;
  }

  // Reading needs a cleared format record.
  SF_INFO info{};
  SNDFILE* file_ptr = reader.open(path_0, SFM_READ, &info);
  if (file_ptr == nullptr) {
    show_error(std::string("Can't open sample file\n") + path_0);
    return Err_CANNOT_OPEN;
  }

  int ret_val = Err_OK;
  if (reader.perror(file_ptr) != 0 || (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RAW) {
    show_error("Plug-in cannot read the provided sample file's format.");
    ret_val = Err_FORMAT;
  }
  if (info.channels != 1 && info.channels != 2) {
    show_error("Sample has " + std::to_string(info.channels) + " channels.\nOnly mono or stereo files are accepted.");
    ret_val = Err_CHANNELS;
  } else if (info.frames <= 0 || info.frames > MAX_FRAMES) {
    show_error("File is too large or too short.");
    ret_val = Err_LENGTH;
  }
  reader.close(file_ptr);

  if (ret_val != Err_OK) {
    return ret_val;
  }
  if (channel > info.channels - 1) {
    channel = info.channels - 1;
  }
  return Err_OK;
}
