#include "tapfellows/ProgInterpolator.h"

#include <algorithm>
#include <cstdint>

#include "rezi/DspInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PresetGuiInterpolator.h"
#include "rezi/ProgramSlot.h"
#include "tapfellows/Algo.h"
#include "tapfellows/TapfellowsTxt.h"

bool ProgInterpolator::switches_once(const rezi::NormalizedParamInterface& param) {
  return param.get_range_type() != 0 || dynamic_cast<const ParamBeatsMixin*>(&param) != nullptr;
}

float ProgInterpolator::current_tempo() const {
  constexpr int TEMPO = Algo::PARAM_TEMPO;
  if (_mcl.size() > std::uint64_t(TEMPO)) {
    if (const rezi::NormalizedParamInterface* param = _mcl[TEMPO].use_param(); param != nullptr) {
      return float(param->get_val_norm());
    }
  }
  return float(use_dsp()->get_param_ref(TEMPO).get_val_norm());
}

void ProgInterpolator::do_interpolate(rezi::ProgramSlot& out, const rezi::ProgramSlot& from,
                                      const rezi::ProgramSlot& to, double position) {
  const int nbr = to.get_nbr_param();
  out.set_nbr_param(nbr);
  if (nbr > Algo::PARAM_FLAGS) out.set_param(Algo::PARAM_FLAGS, to.get_param(Algo::PARAM_FLAGS));
  if (nbr > Algo::PARAM_TEMPO) out.set_param(Algo::PARAM_TEMPO, current_tempo());
  const int nbr_mixed = std::min(nbr, from.get_nbr_param());
  const float x = float(position);
  const rezi::DspInterface* dsp = use_dsp();
  for (int i = Algo::PARAM_TEMPO + 1; i < nbr; ++i) {
    const float b = to.get_param(i);
    if (i < nbr_mixed) {
      const float a = from.get_param(i);
      // A listed value (a filter type, a waveform) has no values between its steps to pass
      // through, and a delay time passed through in the fade's steps would make each step a
      // glide of the read head within one control period (a pitch jump, heard as a zip): both
      // switch once, at the end of the fade, where the delay cross-fades its two read points.
      const bool once = dsp != nullptr && i < dsp->get_nbr_param() && switches_once(dsp->get_param_ref(i));
      out.set_param(i, once ? (x >= 1 ? b : a) : a + (b - a) * x);
    } else {
      out.set_param(i, b);
    }
  }
  rezi::PresetGuiInterpolator::copy_preset_data(out, to);
}
