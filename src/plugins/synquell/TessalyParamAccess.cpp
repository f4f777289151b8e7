/*
 * Changes one program parameter per call: it reads the present value from the DSP's parameter
 * object, limits the result and sends it normalised through the host bridge.
 */
#include "synquell/TessalyParamAccess.h"

#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TessAlgo.h"

namespace {

// The DSP and its host bridge, when both are linked and the index is one of its parameters.
rezi::HostDspInterface* find_host(const rezi::TessToolkit& toolkit, int index, rezi::DspInterface*& dsp) {
  // Callers may use dsp only when the answer is not null, which also proves the index valid for
  // get_param_ref.
  dsp = toolkit.use_dsp();
  if (dsp == nullptr || index < 0 || index >= dsp->get_nbr_param()) return nullptr;
  return dsp->get_host();
}

float limit_norm(double n) { return n < 0 ? 0.0f : (n > 1 ? 1.0f : float(n)); }

}  // namespace

void TessalyParamAccess::scale_period(const rezi::TessToolkit& toolkit, int per_index, double factor) {
  rezi::DspInterface* dsp = nullptr;
  rezi::HostDspInterface* host = find_host(toolkit, per_index, dsp);
  if (host == nullptr) return;
  const rezi::NormalizedParamInterface& param = dsp->get_param_ref(per_index);
  double p = param.get_val() * factor;
  // Limited in beats, before normalising, so a limited step cannot be undone: 128 * 4 is held at
  // 256, and a quarter of that is 64.
  p = p < PERIOD_MIN ? PERIOD_MIN : (p > PERIOD_MAX ? PERIOD_MAX : p);
  host->set_param(per_index, limit_norm(param.normalize_val(p)), PRIORITY);
}

void TessalyParamAccess::shift_norm(const rezi::TessToolkit& toolkit, int index, float delta) {
  rezi::DspInterface* dsp = nullptr;
  rezi::HostDspInterface* host = find_host(toolkit, index, dsp);
  if (host == nullptr) return;
  host->set_param(index, limit_norm(double(dsp->get_param_ref(index).get_val_norm() + delta)), PRIORITY);
}
