#pragma once
// The greying of an effect band's knobs: a knob is drawn translucent while it has no effect
// (resonance or fatness for some filter types, distortion type and density while the
// distortion is off, pan while the output is not stereo, delay time and cutoff of bands 1 to 3
// while the links make them follow band 0), and every knob while the band is inactive. The
// band's dry/wet knob is not managed.

#include "fb_lib/PotDimmer.h"

namespace fb_lib {

class GuiBandCtrlMgr : public PotDimmer<9> {
public:
  enum CtrlOffset {
    DELAY = 0,
    CUTOFF,
    RES,
    FATNESS,
    DIST_GAIN,
    DIST_TYPE,
    DIST_DENS,
    BAND_GAIN,
    BAND_PAN,

    CtrlOffset_NBR_ELT
  };

  // In CtrlOffset order; clears both masks and draws nothing.
  void init(direzi::PotInterface& delay, direzi::PotInterface& cutoff, direzi::PotInterface& res,
            direzi::PotInterface& fatness, direzi::PotInterface& dist_gain, direzi::PotInterface& dist_type,
            direzi::PotInterface& dist_dens, direzi::PotInterface& band_gain, direzi::PotInterface& band_pan);

  void set_ctrl_transparent(CtrlOffset offset, bool flag) { set_mask_transparent(1 << offset, flag); }
  // An inactive band greys all nine knobs whatever their own causes; an active one shows those
  // causes alone.
  void set_activity(bool active) { set_activity_mask(active); }
};

}  // namespace fb_lib
