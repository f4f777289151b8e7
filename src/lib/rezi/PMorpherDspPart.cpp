/*
 * Owns the morpher and its background side, ties both to the DSP and carries the morph rate across
 * sessions. init_morpher hands the stored rate to the morpher; a later change reaches the morpher
 * first, then the key store. Loading and saving use the path that init_morpher fetches and
 * restore_morpher clears.
 */
#include "rezi/PMorpherDspPart.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include "rezi/NormalizedParamInterface.h"
#include "sys/sys_mac/PersistentKeyList.h"

namespace rezi {

const char PMorpherDspPart::KEY_NAME_0[] = "tessaly_quality";

PMorpherDspPart::PMorpherDspPart(float min_freq, float max_freq) : _min_freq(min_freq), _max_freq(max_freq) {
  // Both objects exist before either is released, so a throw from the second allocation still
  // frees the first.
  auto morpher = std::make_unique<PMorpher>();
  auto bkg = std::make_unique<PMorpherBkg>();
  _morpher = morpher.release();
  _bkg = bkg.release();
}

PMorpherDspPart::~PMorpherDspPart() {
  delete _morpher;
  delete _bkg;
}

int PMorpherDspPart::init_morpher() {
  DspInterface& dsp = *this;
  // Must precede the background side's init, which sizes its table of known values from this DSP.
  _bkg->set_dsp(dsp);
  _bkg->init();
  _morpher->init(dsp, *_bkg);
  _pref_path = get_pref_path();
  float rate = _min_freq;
  // A failed read gives the middle of the range: 100 to 300 starts at 200.
  if (do_load_morpher_param_freq(rate) != 0) rate = (_max_freq + _min_freq) * 0.5f;
  static_cast<PMorpherCfInterface&>(*_morpher).set_param_change_freq(rate);
  return 0;
}

void PMorpherDspPart::restore_morpher() {
  _bkg->restore();
  _morpher->restore();
  _pref_path.clear();
}

void PMorpherDspPart::do_set_param_change_freq(float freq) {
  if (!(std::isfinite(freq) && freq > 0)) return;
  static_cast<PMorpherCfInterface&>(*_morpher).set_param_change_freq(freq);
  do_save_morpher_param_freq(freq);
}

float PMorpherDspPart::do_get_param_change_freq() const {
  return static_cast<const PMorpherCfInterface&>(*_morpher).get_param_change_freq();
}

int PMorpherDspPart::do_load_morpher_param_freq(float& rate) {
  std::string txt;
  try {
    sys::PersistentKeyList keys(_pref_path, true);
    const int ret = keys.get_key(KEY_NAME_0, txt);
    if (ret != 0) return ret;
  } catch (const std::exception&) {
    return -1;
  }
  float v = 1.0f;
  // Text without a finite number still returns 0 and leaves the caller's rate, which init_morpher
  // preset to the minimum.
  if (std::sscanf(txt.c_str(), "%f", &v) != 1 || !std::isfinite(v)) return 0;
  v = v < _min_freq ? _min_freq : (v > _max_freq ? _max_freq : v);
  rate = v;
  return 0;
}

void PMorpherDspPart::do_save_morpher_param_freq(float rate) {
  char txt[64];
  const int len = std::snprintf(txt, sizeof(txt), "%f", double(rate));
  if (len < 1) return;
  try {
    sys::PersistentKeyList keys(_pref_path, true);
    keys.set_key(KEY_NAME_0, txt);
  } catch (const std::exception&) {
  }
}

}  // namespace rezi
