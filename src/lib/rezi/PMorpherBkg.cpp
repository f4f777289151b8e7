#include "rezi/PMorpherBkg.h"

#include <algorithm>

#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

void PMorpherBkg::init() {
  _known.set_nbr_param(_dsp != nullptr ? _dsp->get_nbr_param() : 0);
  for (int i = 0; i < _known.get_nbr_param(); ++i) _known.set_param(i, 0.0f);
  _resync = true;
  _first_sync = true;
}

void PMorpherBkg::restore() {
  _state = State_IDLE;
  _dsp = nullptr;
  _resync = false;
  _first_sync = false;
}

bool PMorpherBkg::read_queue(PMorpherBkgMsg& last) {
  bool got = false;
  PMorpherBkgMsg msg;
  while (_port._fifo.pop(msg)) {
    last = msg;
    got = true;
  }
  return got;
}

void PMorpherBkg::do_process() {
  PMorpherBkgMsg last = PMorpherBkgMsg_START;
  if (read_queue(last)) {
    if (last == PMorpherBkgMsg_START) {
      _state = State_MORPHING;
    } else if (last == PMorpherBkgMsg_END) {
      _state = State_ENDED;
      _resync = true;
    }
  }
  refresh_host();
}

// After a morph's end the pass runs before the re-read, so the host hears the values the morph
// reached; the re-read then only takes what moved in between as known. The first re-read after
// init runs before any pass, so the host is not told every parameter's value at once.
void PMorpherBkg::refresh_host() {
  const int noted = _state;
  if (_resync && _first_sync) {
    _resync = false;
    _first_sync = false;
    refresh_internal();
  }
  if (noted != State_IDLE) pass();
  if (_resync) {
    _resync = false;
    refresh_internal();
  }
  if (_state == State_ENDED) _state = State_IDLE;
}

void PMorpherBkg::refresh_internal() {
  if (_dsp == nullptr) return;
  const int n = std::min(_known.get_nbr_param(), _dsp->get_nbr_param());
  for (int i = 0; i < n; ++i) _known.set_param(i, _dsp->get_param_ref(i).get_val_norm());
}

void PMorpherBkg::pass() {
  if (_dsp == nullptr) return;
  HostDspInterface* host = _dsp->get_host();
  if (host == nullptr) return;
  const int n = std::min(_known.get_nbr_param(), _dsp->get_nbr_param());
  for (int i = 0; i < n; ++i) {
    const float v = _dsp->get_param_ref(i).get_val_norm();
    if (!(v == _known.get_param(i))) {
      host->set_param_host_only(i, v, PRIORITY);
      _known.set_param(i, v);
    }
  }
}

}  // namespace rezi
