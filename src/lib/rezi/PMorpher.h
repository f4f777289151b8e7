#pragma once

#include <atomic>
#include <vector>

#include "rezi/ProgramSlot.h"

namespace rezi {

class DspInterface;
class PMorpherBkg;

// Moves the DSP to a program over a time. The one way an algorithm glides the sound.
class PMorpherCmdInterface {
public:
  virtual ~PMorpherCmdInterface() = default;
  virtual void do_start(const ProgramSlot& target, float time) = 0;
  virtual void do_stop() = 0;
};

// The DSP side of a morpher: ticks and the sample frequency.
class PMorpherDspInterface {
public:
  virtual ~PMorpherDspInterface() = default;
  virtual bool is_morphing() const = 0;
  virtual void do_tick(int nbr_spl) = 0;

  // Hz; 0 until the DSP part sets it, on the main thread while the plug-in does not process.
  float _sample_freq = 0;
};

// The morph rate, in parameter changes per second.
class PMorpherCfInterface {
public:
  virtual ~PMorpherCfInterface() = default;
  void set_param_change_freq(float freq) { do_set_param_change_freq(freq); }
  float get_param_change_freq() const { return do_get_param_change_freq(); }

protected:
  virtual void do_set_param_change_freq(float freq) = 0;
  virtual float do_get_param_change_freq() const = 0;
};

// Glides the morphable parameters from their values at the start to a target program on the
// audio thread. Each tick spends the share of the rate that the tick's length allows on the
// next parameters of a rotation over the continuous parameters; stepped parameters (range type
// 1) jump on the first tick; when the time has run out a final stage sends every continuous
// parameter its target once more. Changes go to the host bridge as plug-in-only changes of
// priority 180; start and end are reported to the background side.
class PMorpher : public virtual PMorpherDspInterface,
                 public virtual PMorpherCmdInterface,
                 public virtual PMorpherCfInterface {
public:
  enum { PRIORITY = 180 };

  PMorpher() = default;
  ~PMorpher() override = default;

  // Main thread, while the plug-in does not process.
  void init(DspInterface& dsp, PMorpherBkg& bkg);
  void restore();

  // PMorpherCmdInterface
  void do_start(const ProgramSlot& target, float time) override;
  void do_stop() override;

  // PMorpherDspInterface
  bool is_morphing() const override { return _busy; }
  void do_tick(int nbr_spl) override;

  int get_nbr_cont_params() const { return int(_cont_list.size()); }
  int get_nbr_stepped_params() const { return int(_step_list.size()); }

protected:
  // PMorpherCfInterface. A rate that is not a positive number is refused: with it a morph
  // would never end.
  void do_set_param_change_freq(float freq) override;
  float do_get_param_change_freq() const override { return _freq.load(std::memory_order_relaxed); }

private:
  void copy_preset_params(ProgramSlot& dst, const ProgramSlot& src);
  void apply_non_cont_params();
  void packet_morph(int count, float factor, int& cursor);
  void perform_final_stage_if_needed(int count);
  void send_msg(int msg);

  PMorpherBkg* _bkg = nullptr;
  DspInterface* _dsp = nullptr;
  ProgramSlot _start;
  ProgramSlot _target;
  std::atomic<float> _freq{0};  // written on the main thread, read once per tick
  int _cursor = 0;
  int _pos = 1;
  int _len = 0;
  int _final_count = 0;
  bool _final_flag = false;
  // _pos <= _len || _final_flag, kept at each change of the three: the idle tick's one test.
  bool _busy = false;
  std::vector<int> _step_list;
  std::vector<int> _cont_list;
};

}  // namespace rezi
