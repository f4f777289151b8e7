#pragma once
// The high shelf that ends a delay line's feedback loop: a first-order shelf that can only cut
// the highs above its cutoff, so each repeat loses more treble. At 0 dB it does nothing.
//
// Threads: tick and processing on the audio thread; notify from any thread only raises the
// update flag.

#include <atomic>

#include "dsp/Shelf.h"
#include "rezi/PluginInternal.h"
#include "tapfellows/DelayLineParams.h"

// 200 to 20000 Hz on a two-decade law.
class ParamDlyHsCutoff : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  static constexpr double MIN_FREQ = 200;
  static constexpr double MAX_FREQ = 20000;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// Linear gain 0..1, shown in decibels ("-oo" for silence).
class ParamDlyHsLvl : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ShelfStage : public rezi::NotifiedInterface, public rezi::NotifierInterface {
public:
  enum { NBR_PARAM = 2 };

  ShelfStage() = default;
  ~ShelfStage() override = default;
  ShelfStage(const ShelfStage&) = delete;
  ShelfStage& operator=(const ShelfStage&) = delete;

  void init(int index, rezi::PluginInternal& plugin);
  void set_default_state();
  void set_sample_freq(float fs);
  void update_param();
  void clear_buffers();
  void tick(long nbr_spl);
  // Inline: a delay line runs it on every chunk, a host's short block being one chunk.
  void process_block(float* buf, long nbr_spl);

  void notify(rezi::NotifierInterface& source) override;

  float get_cutoff_freq() const { return _shelf.use_filter().get_freq(); }
  float check_cutoff_freq(float f) const;

private:
  static constexpr float BYPASS_GAIN = 0.99f;  // from it up the block passes untouched

  void design();

  ParamDlyHsCutoff* _cutoff_param = nullptr;
  ParamDlyHsLvl* _lvl_param = nullptr;
  dsp::Shelf _shelf;
  float _sample_freq = 44100;
  std::atomic<bool> _update_flag{false};
};

inline void ShelfStage::process_block(float* buf, long nbr_spl) {
  // At or near 0 dB (or a NaN gain) the block passes untouched, the memories following it.
  if (!(_shelf.get_gain() < BYPASS_GAIN)) {
    if (nbr_spl > 0) _shelf.use_filter().set_mem_passed(buf[nbr_spl - 1]);
    return;
  }
  _shelf.use_filter().process_block_nd(buf, buf, nbr_spl);
}
