/*
 * Keeps the link settings as cached flags and a ratio, and derives the other bands' cutoff and
 * delay from band 1 on request. A changed parameter raises a notification flag; update_params
 * turns that into new cached values and then raises the flags of the dependent bands. Those bands
 * later pull their values through get_link_freq and get_link_delay_time, so no linked value is
 * stored here. init must run first, as both getters go through the band 1 pointer.
 */
#include "BandsLinkStage.h"

#include "BandStage.h"
#include "basic/fnc.h"
#include "fb_lib/ParamLink.h"

#include <cmath>

// A change in band 1 takes the same way out as a changed link setting: nothing is computed here,
// the dependent bands are just told to recompute.
void BandsLinkStage::LinkNotificationFlag::notify(rezi::NotifierInterface& /*src*/) {
  if (_mode == Mode_FREQ) {
    _link.notify_freq_changed();
  } else {
    _link.notify_delay_changed();
  }
}

BandsLinkStage::BandsLinkStage()
: _freq_link_notif(*this, LinkNotificationFlag::Mode_FREQ)
, _delay_link_notif(*this, LinkNotificationFlag::Mode_DELAY) {
  // The link switch and its mode share one flag because update_params reads them together; the
  // ratio has its own, so a moving ratio does not cause the switches to be read again.
  _delay_link.set_target(_delay_changed_flag);
  _freq_link.set_target(_freq_changed_flag);
  _freq_link_mode.set_target(_freq_changed_flag);
  _ratio_param.set_target(_ratio_changed_flag);
}

int BandsLinkStage::init(rezi::PluginInternal& plugin, BandStage** band_arr, int nbr_bands,
                         rezi::ModChannel& channel) {
  FbtParamSPtr dly(new fb_lib::ParamDlyTimeLinkFlag);
  FbtParamSPtr frq(new fb_lib::ParamCutoffLinkFlag);
  FbtParamSPtr mode(new fb_lib::ParamCutoffLinkMode);
  auto* ratio = new fb_lib::ParamCutoffLinkVal;
  FbtParamSPtr ratio_sptr(ratio);
  dly->init(0, 0);
  frq->init(0, 0);
  mode->init(0, 0);
  ratio->init(0, 0);
  _delay_link.bind(dly, plugin);
  _freq_link.bind(frq, plugin);
  _freq_link_mode.bind(mode, plugin);
  _ratio_param.bind(ratio_sptr, plugin, 100, channel, SMOOTHING_TIME);
  return init(band_arr, nbr_bands);
}

int BandsLinkStage::init(BandStage** band_arr, int nbr_bands) {
  _band_1_ptr = band_arr[0];
  _band_1_ptr->use_delay_link_notifier().set_notified(&_delay_link_notif);
  _band_1_ptr->use_freq_link_notifier().set_notified(&_freq_link_notif);
  // Slots 0 to 2 carry cutoff changes and 3 to 5 delay changes: band index 2 uses slots 1 and 4.
  // The limit of 4 keeps b + 2 inside the six slots.
  for (int b = 1; b < nbr_bands && b < 4; ++b) {
    _notifier_arr[b - 1].set_notified(&band_arr[b]->use_freq_link_notification());
    _notifier_arr[b + 2].set_notified(&band_arr[b]->use_delay_link_notification());
  }
  return 0;
}

void BandsLinkStage::set_delay_link_val(double v) { _delay_link.set_val(v); }

void BandsLinkStage::set_freq_link_val(double v) { _freq_link.set_val(v); }

void BandsLinkStage::set_freq_link_mode_val(double v) { _freq_link_mode.set_val(v); }

void BandsLinkStage::set_ratio_val(double v) { _ratio_param.set_val(v); }

bool BandsLinkStage::tick_params(int nbr_spl) { return _ratio_param.tick_woken(nbr_spl); }

// Has to follow tick_params, so that a ratio moved in this tick is picked up now.
void BandsLinkStage::tick_state(int /*nbr_spl*/) { update_params(false); }

void BandsLinkStage::set_wake(rezi::ParamWake& wake) { _ratio_param.set_wake(wake); }

void BandsLinkStage::clear_buffers() {
  _ratio_param.clear_buffers();
  update_params(true);
}

void BandsLinkStage::set_sample_freq(float fs) {
  _ratio_param.clear_buffers();
  update_params(true);
  _ratio_param.set_sample_freq(fs);
}

void BandsLinkStage::update_time() {
  _ratio_param.update_time();
  update_params(true);
}

void BandsLinkStage::update_params(bool force) {
  bool delay_chg = false;
  bool freq_chg = false;
  if (_delay_changed_flag() || force) {
    // Reset comes before the read: a change raised after this point stays pending for the next
    // update.
    _delay_changed_flag.reset();
    _delay_link_flag = (basic::round_int(_delay_link.get_val()) == 1);
    delay_chg = true;
  }
  if (_freq_changed_flag() || force) {
    _freq_changed_flag.reset();
    _freq_link_flag = (basic::round_int(_freq_link.get_val()) == 1);
    _harmonic_flag = (basic::round_int(_freq_link_mode.get_val()) == 0);
    freq_chg = true;
  }
  if (_ratio_changed_flag() || force) {
    _ratio_changed_flag.reset();
    _ratio = float(_ratio_param.get_val());
    freq_chg = true;
  }
  // Sent once the switch, mode and ratio are all cached, so several changes in one update cost the
  // bands one notification.
  if (freq_chg) {
    notify_freq_changed();
  }
  if (delay_chg) {
    notify_delay_changed();
  }
}

void BandsLinkStage::set_default_state() {
  _ratio_param.clear_buffers();
  update_params(true);
  // These values reach the cached link flags at the next update_params, since the forced update
  // above has already run.
  set_delay_link_val(0);
  set_freq_link_val(0);
  set_freq_link_mode_val(0);
  _ratio_param.set_default_state(0);
}

// The band index counts from 0, so index 0 gives f1 itself, within the limits. In harmonic mode
// the ratio is in octaves per band: 440 Hz at ratio 1 gives 1760 Hz for index 2.
float BandsLinkStage::compute_linked_freq(float f1, int band) const {
  const double k = band;
  double f = f1;
  if (_harmonic_flag) {
    f = double(float(f1 * std::exp(k * double(_ratio) * std::log(2.0))));
  } else if (_ratio >= 0) {
    f = (k * _ratio + 1) * f1;
  } else {
    // The quarter keeps the factor positive down to ratio -1: index 3 gives 1 - 0.75 = 0.25 of f1,
    // where the unscaled slope would give -2.
    f = (k * _ratio * 0.25 + 1) * f1;
  }
  if (!(f >= MIN_FREQ)) {  // NaN too
    return MIN_FREQ;
  }
  return (f > MAX_FREQ) ? MAX_FREQ : float(f);
}

float BandsLinkStage::get_link_freq(int band) const {
  return compute_linked_freq(_band_1_ptr->get_cur_freq_val(), band);
}

float BandsLinkStage::get_link_delay_time(int band) const {
  // Index 3 gets band 1's full time and the lower ones quarters of it: a time of 2 gives 1, 1.5
  // and 2 for indices 1 to 3.
  return _band_1_ptr->get_cur_delay_time() * float(band + 1) * 0.25f;
}

void BandsLinkStage::notify_freq_changed() {
  for (int i = 0; i < 3; ++i) {
    _notifier_arr[i].notify_change();
  }
}

void BandsLinkStage::notify_delay_changed() {
  for (int i = 3; i < 6; ++i) {
    _notifier_arr[i].notify_change();
  }
}
