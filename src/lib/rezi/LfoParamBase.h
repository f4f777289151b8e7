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
  virtual ~FullLfoParamBase() = default;
  virtual void update_time() = 0;
};

}  // namespace rezi
