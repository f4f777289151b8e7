#pragma once

#include <cstdint>

#include "rezi/PluginCmdInterface.h"

namespace rezi {

// What the adapter and the MIDI manager call back on the Audio Unit component.
class AUPlugInCmdInterface : public PluginCmdInterface {
public:
  ~AUPlugInCmdInterface() override = default;
  virtual void property_changed(uint32_t property_id, uint32_t scope, uint32_t element) = 0;
};

}  // namespace rezi
