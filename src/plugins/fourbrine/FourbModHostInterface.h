#pragma once

namespace rezi {
class NormalizedParamInterface;
}

namespace fourbrine {

class FourbMidiModFiltersMgr;
class FullFourbParamBase;

// What the modulation needs of the Fourbrine DSP object: its MIDI modulation filters and the
// register that lets the editor find a modulated value from its parameter. The modulation's
// init calls take the plug-in and cast it to this; another plug-in is a bad cast.
class FourbModHostInterface {
public:
  virtual ~FourbModHostInterface() = default;
  virtual FourbMidiModFiltersMgr& use_midi_filters_mgr() = 0;
  // The first entry of a parameter stays.
  virtual void register_fourb_param(rezi::NormalizedParamInterface* param_ptr, FullFourbParamBase* fourb_ptr) = 0;
};

}  // namespace fourbrine
