/*
 * Binds MIDI controllers to parameters, translates values in both directions and forwards outgoing
 * MIDI to the current output device. The bindings are a vector of controller id and parameter,
 * sorted by id for binary search, with a reverse index from parameter to id; the mutex guards
 * both, and methods ending in _locked expect the caller to hold it. Editing methods wait for the
 * mutex and may enlarge the storage, while autobind_cc_2_param gives up if it is taken and never
 * enlarges anything. Settings travel as text keys in the "midi" section, next to those of the
 * device selector.
 */
#include "rezi/MidiMgr.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/fnc.h"
#include "rezi/DspInterface.h"
#include "rezi/MidiDevInterface.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "zolt/sys/CritSec.h"

namespace rezi {

namespace {

const char SECTION_NAME[] = "midi";
const char MAP_SECTION_NAME[] = "control_map";
const char PREFIX_ID[] = "id_";
const char PREFIX_CC[] = "cc_";
const char PREFIX_RPN[] = "rpn_";
const char PREFIX_NRPN[] = "nrpn_";
// These two controller numbers tag an id as NRPN or RPN; only such ids carry a parameter number in
// their low bits.
constexpr int CTRL_NRPN = 99;
constexpr int CTRL_RPN = 101;

// A run of decimal digits right after a case-insensitive prefix: its value, or -1 without the
// prefix, -2 without a valid number (no digit, other characters, or beyond int range).
long read_prefixed_number(const std::string& text, const char* prefix) {
  const std::size_t len = std::strlen(prefix);
  if (text.size() < len || basic::search_str_ci(prefix, text.c_str()) != 0) return -1;
  if (text.size() == len) return -2;
  long v = 0;
  for (std::size_t i = len; i < text.size(); ++i) {
    // The cast matters because isdigit is undefined for negative char values, which non-ASCII text
    // can produce.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -2;
    v = v * 10 + (text[i] - '0');
    if (v > 0x7FFFFFFFL) return -2;
  }
  return v;
}

}  // namespace

MidiMgr::MidiMgr() { _map.reserve(MIN_MAP_CAPACITY); }

// The addresses serve for comparison: update_dev_state uses them to tell the instance's own ports
// from other devices.
void MidiMgr::set_own_devices(const MidiInInterface* in, const MidiOutInterface* out) {
  _own_in.store(in);
  _own_out.store(out);
  update_dev_state();
}

// Made again until the devices it was made from still stand: a change on another thread
// after the loads is seen by this check or makes the state again itself, after this store.
void MidiMgr::update_dev_state() {
  for (;;) {
    const MidiInInterface* in = _dev_in.load();
    const MidiOutInterface* out = _dev_out.load();
    unsigned state = 0;
    if (in != nullptr && in != _own_in.load()) state |= DEV_OTHER_IN;
    // An own output sets a flag of its own, whereas an own input sets none.
    if (out != nullptr) state |= out == _own_out.load() ? DEV_OWN_OUT : DEV_OTHER_OUT;
    _dev_state.store(state);
    if (_dev_in.load() == in && _dev_out.load() == out) return;
  }
}

// Sizes the storage for the connected DSP, with at least 256 bindings to spare beyond one per
// parameter, so that learning can insert without allocating. The resize can also shrink an index
// that cover_param_locked had widened, so parameters past the DSP's count fall back to linear
// searches.
void MidiMgr::reserve_map() {
  const std::size_t nbr = _dsp != nullptr ? std::size_t(std::max(_dsp->get_nbr_param(), 0)) : 0;
  _map.reserve(std::max<std::size_t>(MIN_MAP_CAPACITY, nbr + 256));
  _id_of_param.resize(nbr);
  index_params_locked();
}

// Rebuilds the reverse index, where -1 means unbound. Since the map is sorted by id, a parameter
// with several bindings gets its lowest id.
void MidiMgr::index_params_locked() {
  std::fill(_id_of_param.begin(), _id_of_param.end(), -1L);
  for (const auto& e : _map) {
    if (e.second >= 0 && std::size_t(e.second) < _id_of_param.size() && _id_of_param[std::size_t(e.second)] < 0) {
      _id_of_param[std::size_t(e.second)] = e.first;
    }
  }
}

// Keeps the addresses of all four objects, so they must outlive their use here. The map is sized
// after _dsp is set because reserve_map takes the parameter count from it.
void MidiMgr::connect_obj(MidiReceiverInterface& client, DspInterface& dsp, MidiDevSelectorInterface& selector,
                          PluginCmdInterface& cmd) {
  _midi_client = &client;
  _dsp = &dsp;
  _dev_selector = &selector;
  _plugin_cmd = &cmd;
  {
    zolt::sys::CritSec lock(_mutex);
    reserve_map();
  }
  selector.connect_midi_mgr(*this);
}

int MidiMgr::init() {
  if (_dev_selector == nullptr) return 0;
  return _dev_selector->scan_devices();
}

void MidiMgr::restore() {
  if (_settings.init_check()) _settings.restore();
}

// The controller sits above bit 16 and the RPN or NRPN number in the low 14 bits. Controller 7
// gives 7 * 65536 = 458752; for plain controllers the number is dropped, so each has a single id.
long MidiMgr::encode_ctrl_id(int controller, int number) {
  const long n = (controller == CTRL_NRPN || controller == CTRL_RPN) ? (number & 16383) : 0;
  return (long(controller & 127) << 16) + n;
}

void MidiMgr::decode_ctrl_id(int& controller, int& number, long id) {
  controller = int(id >> 16);
  number = int(id & 16383);
}

std::string MidiMgr::label_ctrl_id(int id) {
  int controller = 0;
  int number = 0;
  decode_ctrl_id(controller, number, id);
  char txt[32];
  if (controller == CTRL_NRPN) {
    std::snprintf(txt, sizeof(txt), "NRPN %d", number);
  } else if (controller == CTRL_RPN) {
    std::snprintf(txt, sizeof(txt), "RPN %d", number);
  } else {
    std::snprintf(txt, sizeof(txt), "CC %d", controller);
  }
  return txt;
}

// Depends on the map being sorted by id; every insertion has to keep that order.
MidiMgr::ParamMapping::const_iterator MidiMgr::find_id_locked(long id) const {
  auto it = std::lower_bound(_map.begin(), _map.end(), id,
                             [](const std::pair<long, int>& e, long v) { return e.first < v; });
  return (it != _map.end() && it->first == id) ? it : _map.end();
}

bool MidiMgr::remove_param_locked(int param, bool signal) {
  if (param >= 0 && std::size_t(param) < _id_of_param.size()) {
    // A reference into the index, so the search below must use the id before it is reset to -1.
    long& id = _id_of_param[std::size_t(param)];
    if (id < 0) return false;
    auto it = std::lower_bound(_map.begin(), _map.end(), id,
                               [](const std::pair<long, int>& e, long v) { return e.first < v; });
    id = -1;
    // Makes sure the entry found really belongs to this parameter before it is erased.
    if (it == _map.end() || it->second != param) return false;
    _map.erase(it);  // erase never allocates
    // The callback runs on the calling thread with the mutex still held, so it must not wait for
    // another thread that needs this manager.
    if (signal && _bind_cb != nullptr) _bind_cb->signal_param_bind_update(param);
    return true;
  }
  // Parameters outside the index need a scan of the whole map, which removes every binding they
  // have.
  bool removed = false;
  for (auto it = _map.begin(); it != _map.end();) {
    if (it->second == param) {
      it = _map.erase(it);  // erase never allocates
      removed = true;
      if (signal && _bind_cb != nullptr) _bind_cb->signal_param_bind_update(param);
    } else {
      ++it;
    }
  }
  return removed;
}

// Gives the parameter exactly this controller. Its former binding goes without a signal, because
// the signal at the end already covers the change. If the controller belonged to another
// parameter, that one loses it and is signalled as well. The caller must hold the mutex.
int MidiMgr::associate_param_locked(int param, long id) {
  remove_param_locked(param, false);
  auto it = std::lower_bound(_map.begin(), _map.end(), id,
                             [](const std::pair<long, int>& e, long v) { return e.first < v; });
  if (it != _map.end() && it->first == id) {
    const int old = it->second;
    it->second = param;
    if (old >= 0 && std::size_t(old) < _id_of_param.size()) _id_of_param[std::size_t(old)] = -1;
    if (_bind_cb != nullptr && old != param) _bind_cb->signal_param_bind_update(old);
  } else {
    // A parameter that had a binding can't fail here, since removing the old entry has just freed
    // a slot. So a return of -1 means nothing was lost.
    if (_map.size() == _map.capacity()) return -1;  // full: never grows under the audio thread
    _map.insert(it, {id, param});
  }
  if (param >= 0 && std::size_t(param) < _id_of_param.size()) _id_of_param[std::size_t(param)] = id;
  if (_bind_cb != nullptr) _bind_cb->signal_param_bind_update(param);
  return 0;
}

int MidiMgr::associate_param_locked(int param, int controller, int number) {
  return associate_param_locked(param, encode_ctrl_id(controller, number));
}

void MidiMgr::cover_param_locked(int param) {
  const std::size_t old_size = _id_of_param.size();
  if (param < 0 || std::size_t(param) < old_size) return;
  // Twice over, so a run of bindings beyond the product's parameters (one per LFO phase at
  // init) widens the index once, not once per binding.
  const std::size_t new_size = std::max(std::size_t(param) + 1, 2 * old_size);
  // With 500 slots and parameter 600 the index grows to 1000. The new slots must then be filled
  // from the map, because a covered parameter is looked up in the index alone and its existing
  // binding would otherwise seem to be missing.
  _id_of_param.resize(new_size, -1L);
  for (const auto& e : _map) {
    const std::size_t p = std::size_t(e.second);
    if (e.second >= 0 && p >= old_size && p < new_size && _id_of_param[p] < 0) _id_of_param[p] = e.first;
  }
}

// Does all growing before the actual binding, which itself never allocates. This is the path for
// settings and the GUI; learning calls the locked form directly.
int MidiMgr::associate_param(int param, long id) {
  zolt::sys::CritSec lock(_mutex);
  if (_map.size() == _map.capacity()) _map.reserve(_map.capacity() * 2);  // main thread may grow it
  cover_param_locked(param);
  return associate_param_locked(param, id);
}

int MidiMgr::associate_param(int param, int controller, int number) {
  return associate_param(param, encode_ctrl_id(controller, number));
}

// Returns 0 whether or not the parameter was bound; a signal goes out only for a binding that was
// removed.
int MidiMgr::dissociate_param_locked(int param) {
  remove_param_locked(param, true);
  return 0;
}

int MidiMgr::dissociate_param(int param) {
  zolt::sys::CritSec lock(_mutex);
  return dissociate_param_locked(param);
}

// Leaves id untouched when it returns false, so callers must test the result first.
bool MidiMgr::get_binded_cc_locked(int param, int& id) const {
  if (param >= 0 && std::size_t(param) < _id_of_param.size()) {
    const long found = _id_of_param[std::size_t(param)];
    if (found < 0) return false;
    id = int(found);
    return true;
  }
  for (const auto& e : _map) {
    if (e.second == param) {
      id = int(e.first);
      return true;
    }
  }
  return false;
}

bool MidiMgr::get_binded_cc(int param, int& id) const {
  zolt::sys::CritSec lock(_mutex);
  return get_binded_cc_locked(param, id);
}

bool MidiMgr::get_binded_cc(int param, int& controller, int& number) const {
  int id = 0;
  if (!get_binded_cc(param, id)) return false;
  decode_ctrl_id(controller, number, id);
  return true;
}

bool MidiMgr::is_autobinded(int param) const {
  int id = 0;
  return get_binded_cc(param, id);
}

// Reports -1 for both parameter and value when the controller is unbound. Otherwise 0 to 16383 is
// scaled to 0 to 1, so that 16383 gives exactly 1.
void MidiMgr::map_cc_2_param_locked(long id, int value14, int& param, float& value) const {
  param = -1;
  value = -1;
  auto it = find_id_locked(id);
  if (it != _map.end()) {
    param = it->second;
    value = float(value14) / 16383.0f;
  }
}

void MidiMgr::map_cc_2_param(long id, int value14, int& param, float& value) const {
  zolt::sys::CritSec lock(_mutex);
  map_cc_2_param_locked(id, value14, param, value);
}

void MidiMgr::map_param_2_cc(int param, float value, long& id, int& value14) const {
  int found = 0;
  // A host value is clamped to 0..1; a NaN has no controller value.
  if (!NormalizedParamInterface::sanitize_norm(value) || !get_binded_cc(param, found)) {
    id = -1;
    value14 = -1;
    return;
  }
  id = found;
  // Rounds to the nearest step: 0.5 gives 8191.5 + 0.5, hence 8192.
  value14 = int(std::floor(double(value) * 16383 + 0.5));
}

// Returns a copy made under the lock, so the caller can walk it while bindings change.
MidiMgr::ParamMapping MidiMgr::get_param_mapping() const {
  zolt::sys::CritSec lock(_mutex);
  return _map;
}

// Replaces all bindings with one NRPN per parameter, numbered like the parameter. The map is
// cleared before reserve_map so that the index starts empty, and indexed again once it is filled
// and sorted. The bind callback isn't called.
void MidiMgr::set_default_nrpn_mapping() {
  zolt::sys::CritSec lock(_mutex);
  _map.clear();
  const int nbr = _dsp != nullptr ? _dsp->get_nbr_param() : 0;
  reserve_map();
  for (int i = 0; i < nbr; ++i) _map.push_back({(long(CTRL_NRPN) << 16) + (i & 16383), i});
  std::sort(_map.begin(), _map.end());
  index_params_locked();
}

void MidiMgr::autobind_cc_2_param(long id, int value14, int& param, float& value) {
  param = -1;
  value = -1;
  if (!_mutex.try_lock()) return;  // the main thread edits the map: unbound for this event
  // When a parameter is armed, the incoming controller is bound to it before the lookup below, so
  // the very event that teaches the binding already moves the parameter. If the map is full, the
  // parameter stays armed and the event is only looked up.
  const int armed = get_autobind_param();
  if (armed >= 0 && associate_param_locked(armed, id) == 0) {
    _latest.store(pack_latest(armed, id), std::memory_order_release);
    // In mode 0 one controller ends the learning; in other modes the parameter stays armed and
    // each further controller replaces the one before.
    if (_settings.get_autobind_mode() == 0) {
      // Disarm only the parameter just bound: one the GUI armed meanwhile stays armed.
      int expected = armed;
      _armed_param.compare_exchange_strong(expected, -1, std::memory_order_acq_rel);
    }
  }
  map_cc_2_param_locked(id, value14, param, value);
  _mutex.unlock();
}

bool MidiMgr::get_latest_autobind_info(int& param, long& id) const {
  // Parameter and id share one atomic word, the parameter in the upper 32 bits, so a reader can't
  // combine halves of two bindings. The acquire pairs with the release store in
  // autobind_cc_2_param.
  const uint64_t v = _latest.load(std::memory_order_acquire);
  if (v == NO_LATEST) return false;
  param = int(int32_t(uint32_t(v >> 32)));
  id = long(uint32_t(v));
  return true;
}

// Sends a parameter's value on the controller bound to it. Returns 0 when sent, -2 when the
// parameter is unbound, and -1 for NaN, a missing output device or a failed send. The send calls
// use the opposite sense, with 0 for failure, hence the conversion at the end.
int MidiMgr::param_to_midi_out(int channel, int param, float value) {
  if (std::isnan(value)) return -1;  // nothing to send
  long id = 0;
  int value14 = 0;
  map_param_2_cc(param, value, id, value14);
  if (id < 0) return -2;
  int controller = 0;
  int number = 0;
  decode_ctrl_id(controller, number, id);
  value14 = std::clamp(value14, 0, 16383);
  int ret = 0;
  if (controller == CTRL_NRPN) {
    ret = do_send_midi_nrpn(channel, number, value14);
  } else if (controller == CTRL_RPN) {
    ret = do_send_midi_rpn(channel, number, value14);
  } else if (controller < 32) {
    // Controllers below 32 have a fine partner 32 higher: controller 7 with 8200 sends 64 on 7 and
    // then 8 on 39. The fine half is sent only if the coarse one went out.
    ret = do_send_midi_chn_cmd(channel, 11, controller, value14 >> 7);
    if (ret != 0) ret = do_send_midi_chn_cmd(channel, 11, controller + 32, value14 & 127);
  } else {
    // With only 7 bits to send, the value is rounded: 8200 gives 64. The cap is needed at the top,
    // where 16383 + 64 would give 128.
    ret = do_send_midi_chn_cmd(channel, 11, controller, std::min((value14 + 64) >> 7, 127));
  }
  return ret != 0 ? 0 : -1;
}

std::string MidiMgr::encode_param_conf_key_name(int param) { return PREFIX_ID + std::to_string(param); }

// The inverse of decode_param_conf_key_content: controller 7 is written as "cc_7" and NRPN 300 as
// "nrpn_300".
std::string MidiMgr::encode_param_conf_key_content(long id) {
  int controller = 0;
  int number = 0;
  decode_ctrl_id(controller, number, id);
  if (controller == CTRL_NRPN) return PREFIX_NRPN + std::to_string(number);
  if (controller == CTRL_RPN) return PREFIX_RPN + std::to_string(number);
  return PREFIX_CC + std::to_string(controller);
}

int MidiMgr::decode_parma_conf_key_name(const std::string& name) {
  // The negative codes for a wrong prefix or bad number pass through, so any result below 0 means
  // the name is no parameter key.
  const long v = read_prefixed_number(name, PREFIX_ID);
  return int(v);
}

int MidiMgr::decode_param_conf_key_content(int& controller, int& number, const std::string& text) {
  struct Form {
    const char* prefix;
    int controller;
    long max;
  };
  // A controller of -1 marks the form whose number is itself the controller. So "cc_7" gives 7 and
  // 0, while "nrpn_300" gives 99 and 300.
  static const Form forms[] = {{PREFIX_CC, -1, 127}, {PREFIX_RPN, CTRL_RPN, 16383}, {PREFIX_NRPN, CTRL_NRPN, 16383}};
  for (const Form& f : forms) {
    const long v = read_prefixed_number(text, f.prefix);
    if (v == -1) continue;
    // A matching prefix settles the form: "cc_128" ends here with -2, and the outputs stay
    // unchanged.
    if (v < 0 || v > f.max) return -2;
    controller = f.controller < 0 ? int(v) : f.controller;
    number = f.controller < 0 ? 0 : int(v);
    return 0;
  }
  return -1;
}

int MidiMgr::save_param_map(basic::ConfKeyMulti& section) const {
  basic::ConfKeyMulti map_section(MAP_SECTION_NAME);
  map_section.set_comment(std::string("Bind param with ") + PREFIX_CC + ", " + PREFIX_RPN + " or " + PREFIX_NRPN +
                          " as prefix + CC/(N)RPN #.");
  ParamMapping by_param;
  {
    // The lock covers just the copy, so sorting and text building don't keep incoming controllers
    // from being looked up.
    zolt::sys::CritSec lock(_mutex);
    by_param = _map;
  }
  std::stable_sort(by_param.begin(), by_param.end(),
                   [](const std::pair<long, int>& a, const std::pair<long, int>& b) { return a.second < b.second; });
  for (const auto& e : by_param) {
    basic::ConfKeyData key(encode_param_conf_key_name(e.second), encode_param_conf_key_content(e.first));
    // Bindings beyond the DSP's parameters are saved too, but have no name to add as a comment.
    if (_dsp != nullptr && e.second >= 0 && e.second < _dsp->get_nbr_param()) {
      char name[128];
      _dsp->get_param_ref(e.second).get_name(name, sizeof(name));
      key.set_comment(name);
    }
    map_section.push_back(key);
  }
  section.add_unique(map_section);
  return 0;
}

// Keys that can't be used are skipped with a result of 0, because any other value would stop
// load_param_map and lose the bindings after them.
int MidiMgr::load_param_conf(const basic::ConfKeyData& key) {
  const auto* text = dynamic_cast<const basic::ConfKeyContentString*>(&key.use_content());
  if (text == nullptr) return 0;
  const int param = decode_parma_conf_key_name(key.get_name());
  if (param < 0) return 0;
  // An index far beyond the parameters and the product's scalar messages is no binding.
  const int nbr = _dsp != nullptr ? _dsp->get_nbr_param() : 0;
  if (param >= nbr + 16384) return 0;
  int controller = 0;
  int number = 0;
  if (decode_param_conf_key_content(controller, number, text->get_text()) != 0) return 0;
  associate_param(param, controller, number);
  return 0;
}

// Adds to the current bindings without clearing them first. A parameter not listed keeps its
// controller unless a loaded key claims it, and when two keys name the same controller the later
// one wins.
int MidiMgr::load_param_map(const basic::ConfKeyMulti& section) {
  const long pos = section.find_index_multi(MAP_SECTION_NAME);
  if (pos < 0) return 0;
  const auto& map_section = dynamic_cast<const basic::ConfKeyMulti&>(section.use_key(pos));
  for (long i = 0; i < map_section.get_nbr_keys(); ++i) {
    const auto* data = dynamic_cast<const basic::ConfKeyData*>(&map_section.use_key(i));
    if (data == nullptr) continue;
    const int ret = load_param_conf(*data);
    if (ret != 0) return ret;
  }
  return 0;
}

int MidiMgr::save_settings(basic::ConfKeyMulti& parent) {
  basic::ConfKeyMulti section(SECTION_NAME);
  save_param_map(section);
  const int ret = _dev_selector != nullptr ? _dev_selector->save_settings(section) : 0;
  // The section is attached only when the selector has saved as well, so a failure leaves the
  // parent unchanged.
  if (ret == 0) parent.add_unique(section);
  return ret;
}

int MidiMgr::load_settings(const basic::ConfKeyMulti& parent) {
  const long pos = parent.find_index_multi(SECTION_NAME);
  // Settings without this section are accepted, and both bindings and devices stay as they are.
  if (pos < 0) return 0;
  const auto& section = dynamic_cast<const basic::ConfKeyMulti&>(parent.use_key(pos));
  int ret = load_param_map(section);
  if (ret == 0 && _dev_selector != nullptr) ret = _dev_selector->load_settings(section);
  return ret;
}

// The send methods below all go through this one; with no output device they return 0, which
// param_to_midi_out treats as a failed send.
MidiReceiverInterface* MidiMgr::use_out_receiver() const { return get_output_device(); }

int MidiMgr::do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) {
  // The device is fetched once into a local, so the null test and the call use the same pointer
  // even if the selection changes in between.
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_note_on(chn, note, pitch, second, velo, flag) : 0;
}
int MidiMgr::do_send_midi_note_off(int chn, int note, float velo) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_note_off(chn, note, velo) : 0;
}
int MidiMgr::do_send_midi_velo(int chn, int note, float velo) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_velo(chn, note, velo) : 0;
}
int MidiMgr::do_send_midi_pitch_bend(int chn, float bend) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_pitch_bend(chn, bend) : 0;
}
int MidiMgr::do_send_midi_program_change(int chn, long program) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_program_change(chn, program) : 0;
}
int MidiMgr::do_send_midi_rpn(int chn, int number, long value) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_rpn(chn, number, value) : 0;
}
int MidiMgr::do_send_midi_nrpn(int chn, int number, long value) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_nrpn(chn, number, value) : 0;
}
int MidiMgr::do_send_midi_cc(int chn, int ctrl, int value) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_cc(chn, ctrl, value) : 0;
}
int MidiMgr::do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) {
  // The type is the upper half of a MIDI status byte, so param_to_midi_out passes 11 for a control
  // change.
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_chn_cmd(chn, type, data_1, data_2) : 0;
}
int MidiMgr::do_send_midi_rt_cmd(int cmd) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_rt_cmd(cmd) : 0;
}
int MidiMgr::do_send_midi_common_cmd(int cmd, int data_1, int data_2) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_common_cmd(cmd, data_1, data_2) : 0;
}
int MidiMgr::do_send_midi_sys_ex(long len, const unsigned char* data) {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_sys_ex(len, data) : 0;
}
int MidiMgr::do_send_midi_reset() {
  MidiReceiverInterface* r = use_out_receiver();
  return r != nullptr ? r->do_send_midi_reset() : 0;
}

}  // namespace rezi
