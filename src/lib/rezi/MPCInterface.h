#pragma once

#include "rezi/ModDestContainerInterface.h"

namespace rezi {

// What a MIDI-modulated parameter offers its MIDI parameter control layer: destination 0 is
// its modulation input.
class MPCInterface : public ModDestContainerInterface {
public:
  ~MPCInterface() override = default;
  // Curve index 0..25.
  virtual void set_curve(int curve) = 0;
  // A factor between -4 and 4.
  virtual void set_sensibility(float sensibility) = 0;
  virtual int get_nbr_curve() const = 0;
};

}  // namespace rezi
