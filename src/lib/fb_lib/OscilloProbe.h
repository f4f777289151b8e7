#pragma once
// Probes that collect what a modulation source does between two columns of an oscilloscope
// trace: fed by the modulation wrapper on the audio thread, read and reset on the GUI's scope
// timer. Values are display positions, 0 at the top of the trace and 1 at the bottom. The
// fields are relaxed atomics: a reading that mixes two ticks only affects one column.

#include <atomic>

#include "direzi/OscilloProbeInterface.h"
#include "rezi/ModProbeInterface.h"

namespace fb_lib {

class OscilloProbeBase : public direzi::OscilloProbeInterface, public rezi::ModProbeInterface {
protected:
  explicit OscilloProbeBase(float start) : _min(start), _max(start), _last(start) {}
  void record(float v);
  void do_reset() override;
  float load(const std::atomic<float>& f) const { return f.load(std::memory_order_relaxed); }

  std::atomic<float> _amp{0.0f};
  std::atomic<float> _min;
  std::atomic<float> _max;
  std::atomic<float> _last;
};

// A bipolar source (an LFO) drawn about the middle line, scaled with its amount.
class OscilloProbeBiPole : public OscilloProbeBase {
public:
  OscilloProbeBiPole() : OscilloProbeBase(0.5f) {}
  void tick(int nbr_spl, float val, float amount) override;

protected:
  void do_get_min_max(float& low, float& high) const override;
};

// A unipolar source (an envelope) drawn from the bottom.
class OscilloProbeOnePole : public OscilloProbeBase {
public:
  OscilloProbeOnePole() : OscilloProbeBase(1.0f) {}
  void tick(int nbr_spl, float val, float amount) override;

protected:
  void do_get_min_max(float& low, float& high) const override;
};

// A bipolar value (a modulated band value) drawn as a band symmetric about the middle line:
// the largest height since the last reset, scaled with the amount.
class OscilloProbeBiPoleFill : public direzi::OscilloProbeInterface, public rezi::ModProbeInterface {
public:
  void tick(int nbr_spl, float val, float amount) override;

protected:
  void do_reset() override;
  void do_get_min_max(float& low, float& high) const override;

private:
  float load(const std::atomic<float>& f) const { return f.load(std::memory_order_relaxed); }

  std::atomic<float> _amount{0.0f};
  std::atomic<float> _peak_height{0.5f};
  std::atomic<float> _last_height{0.5f};
};

}  // namespace fb_lib
