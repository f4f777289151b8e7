#pragma once
// Turns a sample oscillator's integer output (16-bit scale) into floats, removes DC with a
// 30 Hz shelf and, when the automatic gain is up, levels the block with a peak follower.

#include <cstdint>

#include "dsp/EnvFollowerPeak.h"
#include "dsp/Shelf.h"

class OscCompressor {
public:
  OscCompressor();
  virtual ~OscCompressor() = default;

  void set_sample_freq(float fs);
  // 0 .. 1.
  void set_autogain(float amount);
  void clear_buffers();
  // out and in may be the same memory.
  void process_block(float* out, const std::int32_t* in, long nbr_spl);
  // process_block after the conversion, on a block already converted (convert, or integers
  // times get_scale), in place.
  void process_converted(float* buf, long nbr_spl);
  // Two compressors at once, their shelves as a pair: the same as c0.process_converted(buf_0,
  // n) and c1.process_converted(buf_1, n).
  static void process_converted_2(OscCompressor& c0, float* buf_0, OscCompressor& c1, float* buf_1, long nbr_spl);

  float get_gain() const { return _gain; }
  void set_gain(float g) { _gain = g; }
  dsp::Shelf& use_shelf() { return _shelf; }
  dsp::EnvFollowerPeak& use_follower() { return _follower; }
  // process_block is convert, the shelf's filter on out, then apply_gain: a caller running
  // several compressors' shelves side by side takes the three steps itself.
  void convert(float* out, const std::int32_t* in, long nbr_spl) const;
  // What convert multiplies the integers by.
  float get_scale() const { return (_amount >= 0.001f) ? 1.0f / 32768 : 1.0f / 16384; }
  void apply_gain(float* out, long nbr_spl);

private:

  dsp::Shelf _shelf;
  dsp::EnvFollowerPeak _follower;
  float _sample_freq = 44100;
  float _amount = 0;
  float _gain = 1;
  float _curve = 0;
};
