#pragma once

namespace dsp {

// Waveform generator of an LFO. The owner ticks it by whole blocks and reads one value per
// block; generators never allocate and never fail.
class LfoOscInterface {
public:
  virtual ~LfoOscInterface() = default;

  void set_sample_freq(float fs) { do_set_sample_freq(fs); }
  void set_period(float per) { do_set_period(per); }
  void set_phase(double phase) { do_set_phase(phase); }
  void set_variation(int index, float val) { do_set_variation(index, val); }
  bool is_using_variation(int index) const { return do_is_using_variation(index); }
  void tick(long nbr_spl) { do_tick(nbr_spl); }
  float get_val() const { return do_get_val(); }
  double get_phase() const { return do_get_phase(); }
  void clear_buffers() { do_clear_buffers(); }

protected:
  virtual void do_set_sample_freq(float fs) = 0;
  virtual void do_set_period(float per) = 0;
  virtual void do_set_phase(double phase) = 0;
  virtual void do_set_variation(int index, float val) = 0;
  virtual bool do_is_using_variation(int index) const = 0;
  virtual void do_tick(long nbr_spl) = 0;
  virtual float do_get_val() const = 0;
  virtual double do_get_phase() const = 0;
  virtual void do_clear_buffers() = 0;
};

}  // namespace dsp
