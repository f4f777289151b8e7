#pragma once

namespace rezi {

// An LFO whose phase presets read and restore (phase 0..1).
class LfoParamBase {
public:
  virtual ~LfoParamBase() = default;
  virtual void set_phase(float phase) = 0;
  virtual float get_cur_phase() const = 0;
};

// A parameter with its own LFO; it recomputes what depends on the tempo in update_time().
class FullLfoParamBase {
public:
  // Hands the depth's real value on as the LFO amplitude.
  struct DefaultAmpModifier {
    float operator()(double depth) const { return float(depth); }
  };

  virtual ~FullLfoParamBase() = default;
  // Requests an LFO phase in cycles (0..1), taken at the next tick.
  virtual void set_phase(float phase) = 0;
  virtual void update_time() = 0;
};

}  // namespace rezi
