#pragma once

#include "synquell/SplTypes.h"

// What the oscillator pane shows of one oscillator's sample: the status light (one of four
// frames, none for a status outside 0 to 3) and the file name (portable path, null for none).
class OscSampleViewInterface {
public:
  virtual ~OscSampleViewInterface() = default;
  virtual void set_osc_status(SplStatus status) = 0;
  virtual void set_osc_sample_filename(const char* path_port_0) = 0;
};
