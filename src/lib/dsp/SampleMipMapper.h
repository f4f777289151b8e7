#pragma once
// Builds all the mip levels of a table set in one streaming pass over the sample: a cascade of
// half-band FFT-convolution decimators, level k+1 made from every second output of level k's
// filter. Frames come from a provider that delivers them modulo the sample length, so the
// guard samples hold the looped continuation of the sample.

#include "dsp/ConvolverFFT.h"

#include <cstdint>
#include <new>
#include <vector>

namespace dsp {

template <class SD>
class SampleMipMapper {
public:
  typedef typename SD::DataType DataType;
  static constexpr int NBR_TABLES = SD::NBR_TABLES;

  class SampleProviderInterface {
  public:
    // Next block starts at frame pos (modulo the sample length, negative positions too).
    virtual int restart(long pos) = 0;
    // Next nbr_spl frames as floats (full scale 1.0), continuing at frame 0 after the end.
    virtual int get_block(float buf_ptr[], long nbr_spl) = 0;
    // Converts to table samples.
    virtual void store_block(DataType dst_ptr[], const float src_ptr[], long nbr_spl) = 0;
    virtual void stop() = 0;

  protected:
    ~SampleProviderInterface() = default;
  };

  SampleMipMapper();

  // 0 on success, otherwise the first non-zero result of the provider's restart or get_block,
  // or -1 when the mapper could not build its filters. The provider's stop() is always called.
  int build_mipmaps(SD& data, SampleProviderInterface& provider);

  // The same build in parts: begin() starts it (its result as build_mipmaps' first step), each
  // step() then takes at most max_blocks blocks of BLOCK_LEN frames from the provider and
  // returns 0 until it sets done_flag (the build ended) or an error ends it. The tables are those
  // of build_mipmaps. The provider's stop() is called when the build ends, whatever the result.
  int begin(SD& data, SampleProviderInterface& provider);
  int step(long max_blocks, bool& done_flag);

  static constexpr long FILTER_LEN = 129;
  static constexpr long BLOCK_LEN = 128;
  static constexpr long FRAME_LEN = FILTER_LEN - 1 + BLOCK_LEN;
  // Frames remembered per stage with their outputs. A looped sample feeds each stage the same
  // frames again and again (a single cycle of 2,048 frames: 16 distinct frames at level 0, one
  // from level 4 on), so the long run-in and run-out of the cascade convolve little.
  static constexpr int NBR_MEMO = 24;

private:
  // Only the first nbr_memo of a stage are read, each written first: the frames are left
  // unset until then (a user-provided constructor, so a vector does not zero them).
  struct Memo {
    Memo() noexcept {}
    std::uint64_t hash = 0;
    float frame[FRAME_LEN];
    float out[BLOCK_LEN];
  };
  struct Stage {
    ConvolverFFT conv;
    std::vector<Memo> memo_arr;
    int nbr_memo = 0;
    int next_memo = 0;
    std::int64_t pos = 0;
    std::int64_t fill = 0;
    std::int64_t store_beg = 0;
    std::int64_t store_end = 0;
  };

  static void make_filter(float impulse[FILTER_LEN]);
  // The half-band filter every stage of every mapper convolves with, transformed once.
  static const ConvolverFFT& use_filter();
  void prepare_buffers();
  void store_data_into_tables(int k);
  void run_stage(int k);
  // The output of stage k's current frame: remembered when the frame came before, else convolved.
  const float* convolve(int k);
  void run_block();
  void end();

  SD* _data_ptr = nullptr;
  SampleProviderInterface* _provider_ptr = nullptr;
  Stage _stage_arr[NBR_TABLES];
  std::int64_t _end_pos = 0;
  bool _ready = false;
};

}  // namespace dsp

#include "dsp/SampleMipMapper.hpp"
