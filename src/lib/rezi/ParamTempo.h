#pragma once

#include <atomic>

#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

namespace rezi {

// The tempo, 60..240 BPM. Without host tempo the parameter sets the plug-in's time unit; with
// host tempo it follows the time unit, which the DSP object keeps at the host's tempo. The
// product gives the text form of the value ("%.2f", "%.3f", cut to seven characters) and
// whether the host is taken to supply the tempo until it says otherwise.
class ParamTempo : public NormalizedParamInterface {
public:
  static constexpr double MIN_BPM = 60;
  static constexpr double MAX_BPM = 240;

  // txt_fmt: a printf form for one double, kept by pointer (a literal).
  explicit ParamTempo(const char* txt_fmt = "%.2f", bool host_tempo_flag = false)
      : _txt_fmt(txt_fmt), _host_tempo_flag(host_tempo_flag) {}

  // The tempo parameter is initialised only with its time unit.
  void init(double /*default_value*/, int /*index*/) override {}
  virtual void init(double default_value, int index, TimeUnit& time_unit);

  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

  void force_tempo(float bpm);
  // Brings a host tempo into MIN_BPM .. MAX_BPM by octaves (doubled while below, halved while
  // above). False, leaving bpm as it is, for a tempo no octave brings there: 0 or less, NaN or
  // infinite.
  static bool fold_tempo(float& bpm);
  // A host's tempo folded by fold_tempo, then forced. False, changing nothing, for a tempo no
  // octave brings into range.
  bool force_host_tempo(float bpm);
  // Set on the audio thread with the host's tempo, read where the parameter is set.
  void set_can_host_do_tempo(bool flag) { _host_tempo_flag.store(flag, std::memory_order_relaxed); }
  bool can_host_do_tempo() const { return _host_tempo_flag.load(std::memory_order_relaxed); }

protected:
  void do_set_val() override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  const char* _txt_fmt;
  TimeUnit* _time_unit = nullptr;
  std::atomic<bool> _host_tempo_flag;
};

}  // namespace rezi
