#include "rezi/PMorpher.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PMorpherBkg.h"

namespace rezi {

void PMorpher::init(DspInterface& dsp, PMorpherBkg& bkg) {
  _dsp = &dsp;
  _bkg = &bkg;
  const int nbr_param = dsp.get_nbr_param();
  _start.reserve_nbr_param(nbr_param);
  _target.reserve_nbr_param(nbr_param);
  _step_list.clear();
  _cont_list.clear();
  for (int i = 0; i < nbr_param; ++i) {
    const NormalizedParamInterface& param = dsp.get_param_ref(i);
    if (!param.is_morphable()) continue;
    (param.get_range_type() == 1 ? _step_list : _cont_list).push_back(i);
  }
  _pos = 1;
  _len = 0;
  _final_count = 0;
  _final_flag = false;
  _busy = false;
  _cursor = 0;
}

void PMorpher::restore() {
  std::vector<int>().swap(_step_list);
  std::vector<int>().swap(_cont_list);
  _dsp = nullptr;
  _pos = 1;
  _len = 0;
  _final_flag = false;
  _busy = false;
}

void PMorpher::do_set_param_change_freq(float freq) {
  if (std::isfinite(freq) && freq > 0) _freq.store(freq, std::memory_order_relaxed);
}

void PMorpher::do_start(const ProgramSlot& target, float time) {
  if (_dsp == nullptr) return;
  float len = std::ceil(time * _sample_freq);
  if (!(len > 0)) len = 0;  // negative or NaN
  // Position and length plus a tick stay within int.
  _len = len >= float(INT_MAX / 2) ? INT_MAX / 2 : int(len);
  _pos = 0;
  _dsp->do_get_program_parameters(_start);
  copy_preset_params(_target, target);
  _cursor = 0;
  _final_count = 0;
  _final_flag = false;
  _busy = true;  // _pos 0 <= _len
  send_msg(0);
}

void PMorpher::do_stop() {
  _final_flag = false;
  _pos = _len + 1;
  _busy = false;
  send_msg(1);
}

void PMorpher::do_tick(int nbr_spl) {
  // At rest (no morph under way, no final stage pending) a tick has nothing to do.
  if (_pos > _len && !_final_flag) return;
  const float fs = _sample_freq;
  if (_dsp == nullptr || !(fs > 0) || nbr_spl <= 0) return;
  const float pkt = std::ceil((do_get_param_change_freq() / fs) * float(nbr_spl));
  const int count = pkt >= float(INT_MAX / 2) ? INT_MAX / 2 : int(pkt);
  if (_pos <= _len) {
    if (_pos == 0) apply_non_cont_params();
    if (int64_t(_pos) + nbr_spl < _len) {
      packet_morph(count, float(_pos) / float(_len), _cursor);
    } else {
      _final_flag = true;
    }
    _pos = int(std::min<int64_t>(int64_t(_pos) + nbr_spl, int64_t(_len) + 1));
  }
  perform_final_stage_if_needed(count);
  _busy = _pos <= _len || _final_flag;
}

// The target keeps the DSP's parameter count: values the given program lacks stay where the
// parameters are now, values beyond the count are ignored. The slot's room was reserved at init,
// so nothing is allocated here.
void PMorpher::copy_preset_params(ProgramSlot& dst, const ProgramSlot& src) {
  const int n = _start.get_nbr_param();
  dst.set_nbr_param(n);
  const int n_src = std::min(n, src.get_nbr_param());
  for (int i = 0; i < n_src; ++i) dst.set_param(i, src.get_param(i));
  for (int i = n_src; i < n; ++i) dst.set_param(i, _start.get_param(i));
}

void PMorpher::apply_non_cont_params() {
  HostDspInterface* host = _dsp->get_host();
  if (host == nullptr) return;
  for (int index : _step_list) {
    if (index < _target.get_nbr_param()) host->set_param_pi_only(index, _target.get_param(index), PRIORITY);
  }
}

void PMorpher::packet_morph(int count, float factor, int& cursor) {
  const int nbr_cont = int(_cont_list.size());
  HostDspInterface* host = _dsp->get_host();
  if (nbr_cont == 0 || host == nullptr) return;
  const int nbr_val = std::min(_start.get_nbr_param(), _target.get_nbr_param());
  // Within one packet the factor is fixed, so turns past one round would only repeat values.
  const int first = cursor;
  const int nbr_steps = std::min(count, nbr_cont);
  for (int k = 0; k < nbr_steps; ++k) {
    const int index = _cont_list[std::size_t(cursor)];
    if (index < nbr_val) {
      const float a = _start.get_param(index);
      const float b = _target.get_param(index);
      if (!(a == b)) host->set_param_pi_only(index, (b - a) * factor + a, PRIORITY);
    }
    cursor = (cursor + 1) % nbr_cont;
  }
  cursor = int((int64_t(first) + count) % nbr_cont);
}

void PMorpher::perform_final_stage_if_needed(int count) {
  if (!_final_flag) return;
  packet_morph(count, 1.0f, _cursor);
  _final_count = int(std::min<int64_t>(int64_t(_final_count) + count, INT_MAX / 2));
  if (_final_count >= _target.get_nbr_param()) {
    _final_flag = false;
    send_msg(1);
  }
}

void PMorpher::send_msg(int msg) {
  if (_bkg != nullptr) _bkg->send_message(PMorpherBkgMsg(msg));
}

}  // namespace rezi
