#pragma once

namespace dsp {

// A filter slot that passes its input unchanged (for templates with optional filters).
class FilterBypass {
public:
  static float process_sample(float x) { return x; }
  static void clear_buffers() {}
};

}  // namespace dsp
