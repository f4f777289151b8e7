#pragma once

namespace direzi {

// A source of trace values: the lowest and highest position since the last reset, normalised
// 0..1 with 0 at the top of the display.
class OscilloProbeInterface {
public:
  virtual ~OscilloProbeInterface() = default;
  void reset() { do_reset(); }
  void get_min_max(float& min_val, float& max_val) const { do_get_min_max(min_val, max_val); }

protected:
  virtual void do_reset() = 0;
  virtual void do_get_min_max(float& min_val, float& max_val) const = 0;
};

}  // namespace direzi
