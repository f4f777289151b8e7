/*
 * Hands the nine knobs to the PotDimmer base as one list, whose order must stay that of
 * CtrlOffset, because set_ctrl_transparent turns an offset into the mask bit 1 << offset.
 */
#include "fb_lib/GuiBandCtrlMgr.h"

namespace fb_lib {

void GuiBandCtrlMgr::init(direzi::PotInterface& delay, direzi::PotInterface& cutoff, direzi::PotInterface& res,
                          direzi::PotInterface& fatness, direzi::PotInterface& dist_gain,
                          direzi::PotInterface& dist_type, direzi::PotInterface& dist_dens,
                          direzi::PotInterface& band_gain, direzi::PotInterface& band_pan) {
  set_pots({&delay, &cutoff, &res, &fatness, &dist_gain, &dist_type, &dist_dens, &band_gain, &band_pan});
}

}  // namespace fb_lib
