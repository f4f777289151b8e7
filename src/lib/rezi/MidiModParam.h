#pragma once

#include "rezi/NormalizedParamInterface.h"

namespace rezi {

// The base of every parameter that can be a destination of per-parameter MIDI modulation.
// The plug-in registry recognises such parameters by their type; the modulation itself
// (destination, curve, sensitivity) is built on this class with the MIDI modulation layer.
class MidiModParam : public virtual NormalizedParamInterface {
public:
  ~MidiModParam() override = default;
};

}  // namespace rezi
