#pragma once
// The filter of a delay line: it reads the delayed block from the line (plainly or at a
// gliding position) and runs it through a two-pole low-pass, high-pass, resonator or
// band-pass whose cutoff, resonance and Q carry LFOs. The resonance is the gain at the cutoff
// for every type; a resonator within 0.05 of unity gain passes the block untouched.
//
// Threads: tick and processing on the audio thread; notify from any thread only raises the
// change flag.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "dsp/CopyFloats.h"
#include "dsp/Filter2p.h"
#include "dsp/SwitchFade.h"
#include "rezi/FullLfoParam.h"
#include "rezi/PluginInternal.h"
#include "tapfellows/DelayLineParams.h"

// Low-pass, high-pass, resonator or band-pass.
class ParamDlyFiltType : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  enum { NBR_TYPES = 4 };
  static const int TYPE[NBR_TYPES];

  void get_unit(char* txt, long len) const override;
  int get_range_type() const override { return 1; }
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override { return float(real / 3); }
  // The filter type of a real value, always one of TYPE.
  static int conv_val_to_type(double real);

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 40 to 10240 Hz on an octave law.
class ParamDlyFiltCutoff : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  static constexpr double MIN_FREQ = 40;
  static constexpr double MAX_FREQ = 10240;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The gain at the cutoff, 1/16 to 16, shown in decibels.
class ParamDlyFiltReso : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  static constexpr double MIN_RESO = 1.0 / 16;
  static constexpr double MAX_RESO = 16;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// 0.1 to 10 on a decade law.
class ParamDlyFiltQ : public virtual rezi::ParamNumbered, private ParamDlyMixin {
public:
  static constexpr double MIN_Q = 0.1;
  static constexpr double MAX_Q = 10;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class FilterStage : public rezi::NotifiedInterface, public rezi::NotifierInterface {
public:
  enum { NBR_PARAM = 13 };
  using Base = rezi::FullLfoParamBase;
  struct CutoffRange {
    static constexpr double LO = ParamDlyFiltCutoff::MIN_FREQ;
    static constexpr double HI = ParamDlyFiltCutoff::MAX_FREQ;
  };
  struct ResoRange {
    static constexpr double LO = ParamDlyFiltReso::MIN_RESO;
    static constexpr double HI = ParamDlyFiltReso::MAX_RESO;
  };
  struct QRange {
    static constexpr double LO = ParamDlyFiltQ::MIN_Q;
    static constexpr double HI = ParamDlyFiltQ::MAX_Q;
  };
  using CutoffModifier = Base::ExpModifier<CutoffRange>;
  using ResoModifier = Base::ExpModifier<ResoRange>;
  using QModifier = Base::ExpModifier<QRange>;
  template <class M>
  using LfoParam = rezi::FullLfoParam<M, rezi::TimeUnit::UnitType_BEAT, Base::DefaultAmpModifier>;

  FilterStage();
  ~FilterStage() override = default;
  FilterStage(const FilterStage&) = delete;
  FilterStage& operator=(const FilterStage&) = delete;

  void init(int index, rezi::PluginInternal& plugin);
  void set_default_state();
  void set_sample_freq(float fs);
  void update_time();
  void tick(long nbr_spl);
  void clear_buffers();
  void update_param();

  // dst may be src; otherwise the two do not overlap.
  void process_block(float* dst, const float* src, long nbr_spl);
  // Reads from the ring at pos (0 <= pos < ring length), advancing by step per sample with
  // 32.32 fixed-point arithmetic, then filters in place.
  void process_block_interpol(float* dst, const float* ring, long nbr_spl, std::int64_t mask, double pos,
                              double step);

  void notify(rezi::NotifierInterface& source) override;

  float check_cutoff_freq(float f) const;
  float get_reso() const { return _filter.get_shape_a(); }
  int get_type() const { return int(_filter.get_type()); }
  float get_freq() const { return _filter.use_filter().get_freq(); }

private:
  // process_block in chunks of FADE_CHUNK, through a type change's fade: out of line, so that
  // the one-chunk case's code is not compiled around it.
  void process_block_chunked(float* dst, const float* src, long nbr_spl);
  ParamDlyFiltType* _type_param = nullptr;
  LfoParam<CutoffModifier> _cutoff;
  LfoParam<ResoModifier> _reso;
  LfoParam<QModifier> _q;
  // The filter and its type's bypass as they stood before a type change: for 10 ms after it the
  // old type's output fades out beside the new one's.
  static bool is_bypass(const dsp::Filter2p& f);
  enum { FADE_CHUNK = 64 };
  static constexpr double BYPASS_TOL = 0.05;

  dsp::Filter2p _filter;
  dsp::Filter2p _old_filter;
  // is_bypass of each, kept wherever it is set (the chunks ask it).
  bool _bypass_flag = true;
  bool _old_bypass_flag = true;
  dsp::SwitchFade _type_fade;
  float _sample_freq = 44100;
  std::atomic<bool> _change_flag{false};
};

inline bool FilterStage::is_bypass(const dsp::Filter2p& f) {
  return f.get_type() == dsp::Filter2p::Type_PEAK && std::fabs(double(f.get_shape_a()) - 1) <= BYPASS_TOL;
}

// Inline in the delay line's chunk: a host's short block is one chunk.
[[gnu::always_inline]] inline void FilterStage::process_block(float* dst, const float* src, long nbr_spl) {
  if (nbr_spl <= FADE_CHUNK && !_type_fade.is_running()) {
    // One chunk with no fade (every chunk but those of a type change's 10 ms).
    if (nbr_spl <= 0) return;
    if (_bypass_flag) {
      if (dst != src) dsp::copy_floats<FADE_CHUNK - 1>(dst, src, nbr_spl);
      _filter.use_filter().set_mem_passed(dst, nbr_spl);
    } else {
      _filter.use_filter().process_block_nd(dst, src, nbr_spl);
    }
    return;
  }
  process_block_chunked(dst, src, nbr_spl);
}
