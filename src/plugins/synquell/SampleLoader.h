#pragma once
// Reads one channel of a sound file through libsndfile and serves it, cyclically, as float
// blocks to the mip-map builder, which stores the levels back as 16-bit samples through
// store_block. One loader serves one load attempt.

#include "SplTypes.h"
#include "dsp/SplLoadMonoSpInterface.h"

#include <sndfile.h>

#include <cstdint>
#include <vector>

class SampleLoader : public dsp::SplLoadMonoSpInterface<FbtSampleData> {
public:
  static constexpr long PATH_LEN = 1024;
  static constexpr long BUF_FRAMES = 32768;
  static constexpr std::int64_t MAX_FRAMES = std::int64_t(1) << 30;

  enum Err {
    Err_NO_FILE = -999,
    Err_NOT_READY = -998,
    Err_SHORT_READ = -994,
    Err_SEEK = -993,
  };

  SampleLoader() = default;
  ~SampleLoader() override;
  SampleLoader(const SampleLoader&) = delete;
  SampleLoader& operator=(const SampleLoader&) = delete;

  int restart(long pos) override;
  int get_block(float buf_ptr[], long nbr_spl) override;
  void store_block(short dst_ptr[], const float src_ptr[], long nbr_spl) override;
  void stop() override {}

  bool is_opened_correctly() const { return _file_ptr != nullptr; }
  const SF_INFO& get_info() const { return _info; }
  void close_file();
  std::int64_t get_length() const { return _len; }

  // 0 when the file opened and is playable; otherwise no file stays open and the result is -1.
  int do_set_info(const char* path_0, int chn_info) override;

private:
  int load_data(float buf_ptr[], long nbr_spl);
  // From the buffer's frame buf_pos on.
  void convert_block(float dst_ptr[], long buf_pos, long nbr_spl, int chn) const;

  char _path[PATH_LEN] = {};
  int _chn_info = -1;
  SF_INFO _info = {};
  SNDFILE* _file_ptr = nullptr;
  std::int64_t _len = -1;
  std::int64_t _pos_deliv = 0;
  std::int64_t _pos_file = 0;  // the file's frame get_block delivers next
  int _nbr_chn = 0;
  std::vector<float> _buf;  // frames of the file read ahead: _buf_pos .. _buf_frames not delivered yet
  long _buf_pos = 0;
  long _buf_frames = 0;
  // The buffer holds the whole file, its frame i at index i: a file no longer than the buffer is
  // decoded once, however often the builder goes round it.
  bool _whole_flag = false;
};
