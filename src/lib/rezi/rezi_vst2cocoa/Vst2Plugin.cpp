#include "rezi/rezi_vst2cocoa/Vst2Plugin.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "basic/fnc.h"
#include "rezi/BankHandOver.h"
#include "rezi/BkgInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PinProperty.h"
#include "rezi/ProgramSlot.h"
#include "rezi/SettingMgr.h"
#include "rezi/TimeUnit.h"
#include "rezi/ZwpbFileOp.h"
#include "rezi/rezi_vst2cocoa/HostDspVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/Vst2Midi.h"
#include "sys/sys_mac/fnc.h"
#include "zolt/zdbg/Log.h"
#include "zolt/txt/PrintNa.h"

namespace rezi {

const std::atomic<unsigned> Vst2Plugin::NO_MIDI_DEVICES{0};

namespace {

// Round-to-nearest while parameter values are printed and scanned for the host.
class RoundNearest {
public:
  RoundNearest() : _old(std::fegetround()) { std::fesetround(FE_TONEAREST); }
  ~RoundNearest() { std::fesetround(_old); }
  RoundNearest(const RoundNearest&) = delete;
  RoundNearest& operator=(const RoundNearest&) = delete;

private:
  int _old;
};

// A parameter text for the host: made in a buffer of the 23 bytes the host may be asked to hold,
// then the text and its zero only are copied, so a smaller buffer of the interface's size takes a
// short text whole.
template <class Print>
void host_text(char* dst, Print print) {
  char txt[23] = {};
  print(txt, long(sizeof(txt)));
  txt[sizeof(txt) - 1] = '\0';
  std::memcpy(dst, txt, std::strlen(txt) + 1);
}

// A parameter name for the host. One longer than the host's 22 characters first loses the
// spaces between its words, from the left, one at a time, and only then its end: the end
// tells the parameters of one value apart (B1 Dist Type ADSR Sus-T and Sus-L), so it stays.
void host_name(char* dst, const NormalizedParamInterface& p) {
  char full[256] = {};
  p.get_name(full, long(sizeof(full)));
  full[sizeof(full) - 1] = '\0';
  std::size_t len = std::strlen(full);
  for (std::size_t i = 1; len > 22 && i + 1 < len;) {
    if (full[i] == ' ' && full[i - 1] != ' ') {
      std::memmove(full + i, full + i + 1, len - i);
      --len;
    } else {
      ++i;
    }
  }
  host_text(dst, [&](char* txt, long n) { basic::strncpy_0(txt, full, n); });
}

}  // namespace

Vst2Plugin::Vst2Plugin(audioMasterCallback audio_master, DspInterface* dsp, GuiInterface* gui,
                       MidiReceiverInterface* receiver, const BankManager& bank, VstInt32 unique_id)
    : AudioEffectX(audio_master, bank.get_nbr_prog(),
                   dsp != nullptr && dsp->get_property("hide_parameters") == 0 ? dsp->get_nbr_param() : 0),
      _bank(bank),
      _dsp(dsp),
      _gui(gui),
      _midi_receiver(receiver) {
  write_bank_buffer(bank);
  _off_main_name.reserve(ProgramSlot::NAME_LEN + 1);
  if (_dsp != nullptr) _bkg = _dsp->get_bkg();
  // Set first: the record's entry is always one of the render's (processReplacing calls it).
  cEffect.processReplacing = &Vst2Plugin::render_entry<true>;
  try {
    if (_dsp == nullptr) throw std::runtime_error("Vst2Plugin: no DSP object.");
    _param_reorder.init(*_dsp);
    _prio_list.set_nbr_param(_dsp->get_nbr_param());
    count_nbr_in_out_chn();
    canProcessReplacing(true);
    setNumInputs(_nbr_in_chn);
    setNumOutputs(_nbr_out_chn);
    size_mix_buffer();
    if (_midi_receiver != nullptr) {
      _midi_mgr = new MidiMgr;
      _midi_dev_sel = new Vst2MidiDevSelComp;
      _midi_dispatcher = new MidiDevSelDispatcher;
      _midi_mgr->connect_obj(*_midi_receiver, *_dsp, *_midi_dispatcher, *this);
      _midi_dispatcher->register_dev_list(*_midi_dev_sel);
      _midi_dev_sel->set_plugin(*this);
      _own_midi_in = &_midi_dev_sel->use_vst_in();
      _own_midi_out = &_midi_dev_sel->use_vst_out();
      _midi_mgr->set_own_devices(_own_midi_in, _own_midi_out);
      _midi_dev_state = &_midi_mgr->use_dev_state();
    }
    if (basic::strcmp_ci(_dsp->get_string_property("plugin_category").c_str(), "instrument")) isSynth(true);
    setUniqueID(unique_id);
  } catch (...) {
    delete_obj();
    throw;
  }
}

Vst2Plugin::~Vst2Plugin() {
  try {
    delete_obj();
  } catch (...) {
  }
}

void Vst2Plugin::delete_obj() {
  delete _midi_dispatcher;
  _midi_dispatcher = nullptr;
  delete _midi_dev_sel;
  _midi_dev_sel = nullptr;
  _own_midi_in = nullptr;
  _own_midi_out = nullptr;
  _midi_dev_state = &NO_MIDI_DEVICES;
  delete _midi_mgr;
  _midi_mgr = nullptr;
  set_dsp_bridge(nullptr);  // the DSP's to delete with it
  delete _dsp;
  _dsp = nullptr;
  delete _gui;
  _gui = nullptr;
  delete _bkg;
  _bkg = nullptr;
}

void Vst2Plugin::count_nbr_in_out_chn() {
  _nbr_in_chn = 0;
  _nbr_out_chn = 0;
  _in_chn_arr.clear();
  _out_chn_arr.clear();
  for (int pin = 0; pin < _dsp->get_nbr_in_pin(); ++pin) {
    StereoIndex e;
    const int n = _dsp->get_input_pin_prop(pin).get_nbr_chn();
    for (int c = 0; c < n && c < 2; ++c) e.chn[c] = _nbr_in_chn++;
    _in_chn_arr.push_back(e);
  }
  for (int pin = 0; pin < _dsp->get_nbr_out_pin(); ++pin) {
    StereoIndex e;
    const int n = _dsp->get_output_pin_prop(pin).get_nbr_chn();
    for (int c = 0; c < n && c < 2; ++c) e.chn[c] = _nbr_out_chn++;
    _out_chn_arr.push_back(e);
  }
  lay_flat(_in_chn_arr, _in_flat);
  lay_flat(_out_chn_arr, _out_flat);
}

void Vst2Plugin::lay_flat(const std::vector<StereoIndex>& arr, FlatIndex& flat) {
  flat.fill(-1);
  for (std::size_t pin = 0; pin < arr.size() && pin < std::size_t(FLAT_PINS); ++pin) {
    flat[pin * 2] = arr[pin].chn[0];
    flat[pin * 2 + 1] = arr[pin].chn[1];
  }
}

bool Vst2Plugin::isInputConnected(VstInt32 input) { return pin_answer(input, false); }
bool Vst2Plugin::isOutputConnected(VstInt32 output) { return pin_answer(output, true); }
void Vst2Plugin::pins_changed() {
  _pin_round.fetch_add(1, std::memory_order_acq_rel);
  if (_dsp_bridge != nullptr) _dsp_bridge->connections_changed();
}

void Vst2Plugin::inputConnected(VstInt32, bool) { pins_changed(); }
void Vst2Plugin::outputConnected(VstInt32, bool) { pins_changed(); }

// A host tells of a change of connection with its own calls (or changes them while the plug-in
// is suspended): between those, the answer it gave stands, and a render asks nothing.
bool Vst2Plugin::ask_pin(VstInt32 index, bool output) {
  const uint32_t round = _pin_round.load(std::memory_order_acquire) & 0x7fffffffu;
  const bool c = output ? AudioEffectX::isOutputConnected(index) : AudioEffectX::isInputConnected(index);
  if (index >= 0 && index < PIN_ANSWER_LEN) {
    _pin_answer[std::size_t(index + (output ? PIN_ANSWER_LEN : 0))].store((round << 1) | (c ? 1u : 0u),
                                                                          std::memory_order_relaxed);
  }
  return c;
}

bool Vst2Plugin::pin_channel_connected(bool output, int pin, int chn) {
  const int i = output ? get_output_index(pin, chn) : get_input_index(pin, chn);
  return i >= 0 && pin_answer(i, output);
}

void Vst2Plugin::init() {
  if (_dsp->init() != 0) throw std::runtime_error("Vst2Plugin::init: DSP init failed.");
  const int n = _dsp->get_nbr_param();
  // The DSP registers its parameters when initialised.
  numParams = _dsp->get_property("hide_parameters") == 0 ? n : 0;
  cEffect.numParams = numParams;
  _prio_list.set_nbr_param(n);
  _param_reorder.init(*_dsp);
  _gesture_free.assign(std::size_t(n), 1);
  _gesture_list.clear();
  _gesture_list.reserve(std::size_t(n));
  // Room for two whole programs set off the main thread (a bank write, an editor notice and an
  // automation notice a parameter) on top of the ordinary traffic.
  _host_fifo.set_capacity(HOST_FIFO_SIZE + 6 * int64_t(n));
  if (chunk_storage_needed()) programsAreChunks(true);
  size_mix_buffer();
  // A host may process before it sets a rate: the DSP starts at the default one.
  set_dsp_rate(getSampleRate());
  _tempo_host = _dsp->get_host();
  set_dsp_bridge(_dsp_bridge);  // whether that host is the bridge, now that both are known
  if (_midi_mgr != nullptr) {
    _midi_mgr->init();
    _midi_dispatcher->init();
    _midi_dispatcher->select_default_dev(true, false);
  }
  if (_gui != nullptr) init_gui(*_gui);
  if (SettingAutoload* autoload = _dsp->use_settings().use_autoload()) autoload->execute_autoloading();
}

void Vst2Plugin::set_dsp_bridge(const HostDspVst2Cocoa* bridge) {
  _dsp_bridge = bridge;
  // The kept tempo word is the tempo taken last; one that is not a number leaves the render to the
  // bridge's general look until the host gives a tempo that is one (take_host_time).
  _tempo_key = std::bit_cast<uint64_t>(double(_last_tempo));
  const bool bridged = _tempo_host != nullptr && _tempo_host == _dsp_bridge;
  _bridge_time = bridged && !std::isnan(_last_tempo) ? getAudioMaster() : nullptr;
}

void Vst2Plugin::set_default_state() {
  _dsp->set_default_state();
  if (_midi_mgr != nullptr) _midi_mgr->set_default_state();
  if (_gui != nullptr) _gui->set_default_state();
}

void Vst2Plugin::restore() {
  if (_dsp != nullptr) _dsp->restore();
  if (_midi_mgr != nullptr) {
    _midi_dispatcher->restore();
    _midi_mgr->restore();
  }
  if (_gui != nullptr) _gui->restore();
}

// ---- processing ----

template <bool TIMED, bool ASKED>
[[gnu::always_inline]] inline void Vst2Plugin::render(float** inputs, float** outputs, long len) {
  if (len <= 0 || outputs == nullptr) return;
  // The handler below takes every exception, so the render's one way out leaves it.
  _rendering.enter();
  try {
    // Inside the try: an exception has it undone on its way to the handler, and the render
    // keeps no copy of it for after it (a failed block's silence needs none).
    const FlushDenormalsScope flush;
    process_pre<TIMED, ASKED>(len);
    // A stereo block of 4 to 8 frames with both channels there (the usual one) takes the pair's
    // look, its result branched on where it is made; the other blocks take the general look (a
    // stereo input with its channel count known, with no loop).
    if (_nbr_in_chn == 2 && inputs != nullptr && static_cast<unsigned long>(len) - 4u <= 4u &&
        inputs[0] != nullptr && inputs[1] != nullptr) {
      if (!pair_may_be_non_finite(inputs[0], inputs[1], len) || !pair_is_non_finite_exact(inputs[0], inputs[1], len) ||
          !render_cleaned(inputs, outputs, len)) {
        _dsp->do_process_replacing(outputs, const_cast<const float**>(inputs), len, false);
      }
    } else {
      const bool non_finite = _nbr_in_chn == 2 ? FiniteInput::has_non_finite(inputs, 2, len)
                                               : FiniteInput::has_non_finite(inputs, _nbr_in_chn, len);
      if (!non_finite || !render_cleaned(inputs, outputs, len)) {
        _dsp->do_process_replacing(outputs, const_cast<const float**>(inputs), len, false);
      }
    }
    process_post();
  } catch (...) {
    silence(outputs, len);
  }
  _rendering.leave();
}

// A NaN or an infinity from the host is silence: the block is read from its cleaned copy. The
// guard holds the host's block size, so a block goes in pieces only when the host sends more
// than it set; its events sit within the block size (process_midi_event), so all of them fall in
// the first piece, at their own offsets. A guard with no room (none sized yet) leaves the block
// to the host's buffers: false.
bool Vst2Plugin::render_cleaned(float** inputs, float** outputs, long nbr_frames) {
  const long piece_len = _finite_in.get_max_frames();
  if (piece_len <= 0) return false;
  for (long pos = 0; pos < nbr_frames; pos += piece_len) {
    const long len = std::min<long>(piece_len, nbr_frames - pos);
    _finite_in.take(inputs, _nbr_in_chn, pos, len, _finite_ptr.data());
    for (int c = 0; c < _nbr_out_chn; ++c) _out_piece[std::size_t(c)] = outputs[c] != nullptr ? outputs[c] + pos : nullptr;
    _dsp->do_process_replacing(_out_piece.data(), _finite_ptr.data(), len, false);
  }
  return true;
}

// A block that fails is silence, not what the DSP left half-written.
void Vst2Plugin::silence(float** outputs, long nbr_frames) {
  for (int c = 0; c < _nbr_out_chn; ++c) {
    if (outputs[c] != nullptr) std::memset(outputs[c], 0, sizeof(float) * std::size_t(nbr_frames));
  }
}

template <bool TIMED, bool ASKED>
[[gnu::always_inline]] inline void Vst2Plugin::process_pre(long nbr_frames) {
  if (_bank_buffer.has_new_value()) hand_bank_over();
  if constexpr (TIMED) update_vst_info<ASKED>(nbr_frames);
  // The own input (or none) with no output: nothing to do around the block.
  if (_midi_dev_state->load(std::memory_order_acquire) == 0) return;
  // The MIDI manager's process_pre, with the plug-in's own devices known by their address: its
  // input has nothing to do around a block, its output sends what waits for the host. Another
  // device's process_post is due at the block's end.
  MidiInInterface* in = _midi_mgr->get_input_device();
  if (in != _own_midi_in && in != nullptr) {
    in->process_pre();
    _post_due |= POST_OTHER_MIDI;
  }
  if (MidiOutInterface* out = _midi_mgr->get_output_device()) {
    if (out == _own_midi_out) {
      _midi_dev_sel->use_vst_out().Vst2MidiOut::process_pre();
    } else {
      out->process_pre();
      _post_due |= POST_OTHER_MIDI;
    }
  }
}

// The block's end has work only where the host's events moved the receiver's time stamp or a
// device other than the plug-in's own took part in the block: one look for both.
[[gnu::always_inline]] inline void Vst2Plugin::process_post() {
  if (_post_due != 0) post_due();
}

void Vst2Plugin::post_due() {
  const unsigned due = _post_due;
  _post_due = 0;
  if (_midi_mgr == nullptr) return;
  _midi_mgr->reset_time_stamp(0);
  if ((due & POST_STAMP_MOVED) != 0 && _midi_receiver != nullptr) _midi_receiver->do_set_time_stamp(0);
  if ((due & POST_OTHER_MIDI) == 0) return;
  // The MIDI manager's process_post: the plug-in's own devices have nothing to do after a block.
  MidiInInterface* in = _midi_mgr->get_input_device();
  if (in != _own_midi_in && in != nullptr) in->process_post();
  MidiOutInterface* out = _midi_mgr->get_output_device();
  if (out != nullptr && out != _own_midi_out) out->process_post();
}

template <bool ASKED>
[[gnu::always_inline]] inline void Vst2Plugin::update_vst_info(long nbr_frames) {
  // A product that reads no tempo in this block is not asked for its host either; one that
  // reads it at every block is not asked so.
  if constexpr (ASKED) {
    if (!_dsp->reads_tempo_within(nbr_frames)) return;
  }
  if (const audioMasterCallback time = _bridge_time) {
    // The host wired at init is the plug-in's own bridge (the usual case), which reads the host's
    // time info of this plug-in: read here, with no host to look up and neither the virtual call
    // nor the bridge's record in between.
    const auto* t = reinterpret_cast<const VstTimeInfo*>(
        time(&cEffect, audioMasterGetTime, 0, kVstTempoValid, nullptr, 0));
    if (t == nullptr) return;
    // The host's tempo word as it was at a look that left the tempo where it is: whatever the
    // flags say now, the block has nothing to take (a valid tempo of that word is the one taken,
    // an invalid one is left).
    if (std::bit_cast<uint64_t>(t->tempo) != _tempo_key) take_host_time(*t);
    return;
  }
  HostDspInterface* host = _tempo_host != nullptr ? _tempo_host : _dsp->get_host();
  if (host == nullptr) return;
  float tempo = 0;
  if (host == _dsp_bridge) {
    const VstTimeInfo* t = getTimeInfo(kVstTempoValid);
    if (t == nullptr) return;
    // The bridge wired at init, after a tempo that is not a number: its word is kept again once
    // the host gives a tempo that is one (host is the bridge: no host kept over the call).
    if (_tempo_host == _dsp_bridge) {
      take_host_time(*t);
      return;
    }
    if ((t->flags & kVstTempoValid) == 0) return;
    tempo = float(t->tempo);
  } else {
    TimeInfo info;
    info._tempo_flag = true;
    host->get_time_info(info);
    if (info._no_info_flag || !info._tempo_flag) return;
    tempo = float(info._tempo);
  }
  if (tempo != _last_tempo) take_tempo(tempo);
}

void Vst2Plugin::hand_bank_over() {
  offer_bank(*_dsp, _bank_buffer);
  push_host_change(HostChange_DISPLAY, 0, 0);  // the host hears of it on the main thread
}

// The tempo word is kept only where a float of it equals the tempo taken last, which a tempo that
// is not a number never does: that one is taken again at every block, by the general look.
void Vst2Plugin::take_host_time(const VstTimeInfo& t) {
  if ((t.flags & kVstTempoValid) == 0) return;
  const float tempo = float(t.tempo);
  if (tempo != _last_tempo) take_tempo(tempo);
  if (tempo == _last_tempo) {
    _tempo_key = std::bit_cast<uint64_t>(t.tempo);
    _bridge_time = getAudioMaster();
  } else {
    _bridge_time = nullptr;
  }
}

void Vst2Plugin::take_tempo(float tempo) {
  _dsp->set_tempo(tempo);
  if (_gui != nullptr) request_tempo_gui_refresh_from_process(tempo);
  _last_tempo = tempo;
}

template <bool TIMED, bool ASKED>
void Vst2Plugin::render_entry(AEffect* e, float** inputs, float** outputs, VstInt32 nbr_frames) {
  if (e == nullptr || e->object == nullptr) return;
  static_cast<Vst2Plugin*>(static_cast<AudioEffect*>(e->object))->render<TIMED, ASKED>(inputs, outputs, long(nbr_frames));
}

// The record's entry, whichever it is (render_untimed, render_asking), whose render is not laid
// out a second time here.
void Vst2Plugin::processReplacing(float** inputs, float** outputs, VstInt32 nbr_frames) {
  cEffect.processReplacing(&cEffect, inputs, outputs, nbr_frames);
}

// Only a bundle whose entry asks for it keeps the second entry (the linker drops it elsewhere).
AEffect* Vst2Plugin::render_untimed(AEffect* e) {
  if (e != nullptr && e->processReplacing == &Vst2Plugin::render_entry<true>) {
    e->processReplacing = &Vst2Plugin::render_entry<false>;
  }
  return e;
}

AEffect* Vst2Plugin::render_asking(AEffect* e) {
  if (e != nullptr && e->processReplacing == &Vst2Plugin::render_entry<true>) {
    e->processReplacing = &Vst2Plugin::render_entry<true, true>;
  }
  return e;
}

void Vst2Plugin::setSampleRate(float rate) {
  // A VST 2 plug-in cannot refuse a rate: one outside the product's range runs the DSP at the
  // nearest rate it supports (a rate that is not a number keeps the one it has).
  if (!(rate > 0) || !std::isfinite(rate)) return;
  pins_changed();
  AudioEffectX::setSampleRate(rate);
  set_dsp_rate(rate);
}

void Vst2Plugin::set_dsp_rate(float rate) {
  const float lo = float(_dsp->get_min_sample_freq());
  const float hi = float(_dsp->get_max_sample_freq());
  try {
    _dsp->set_sample_freq(std::min(std::max(rate, lo), hi));
    _dsp->clear_buffers();
  } catch (...) {
  }
}

void Vst2Plugin::setBlockSize(VstInt32 size) {
  pins_changed();
  AudioEffectX::setBlockSize(size);
  size_mix_buffer();
}

void Vst2Plugin::size_mix_buffer() {
  const VstInt32 len = getBlockSize() > 0 ? getBlockSize() : 0;
  _finite_in.resize(_nbr_in_chn, std::max<long>(len, MIN_GUARD_LEN));
  _finite_ptr.assign(std::size_t(_nbr_in_chn), nullptr);
  _out_piece.assign(std::size_t(_nbr_out_chn), nullptr);
  if (len == _mix_len && _mix_ptr.size() == std::size_t(_nbr_out_chn)) return;
  _mix_buf.assign(std::size_t(len) * std::size_t(_nbr_out_chn), 0.0f);
  _mix_ptr.assign(std::size_t(_nbr_out_chn), nullptr);
  for (int c = 0; c < _nbr_out_chn; ++c) {
    _mix_ptr[std::size_t(c)] = _mix_buf.data() + std::size_t(c) * std::size_t(len);
  }
  _mix_len = len;
}

// The accumulating form: the block is rendered into the plug-in's own buffer and added into the
// outputs, in pieces of the block size when the host sends more.
void Vst2Plugin::process(float** inputs, float** outputs, VstInt32 nbr_frames) {
  if (nbr_frames <= 0 || outputs == nullptr || _mix_len <= 0) return;
  float* in_ptr[2] = {nullptr, nullptr};
  for (VstInt32 pos = 0; pos < nbr_frames; pos += _mix_len) {
    const VstInt32 len = nbr_frames - pos < _mix_len ? nbr_frames - pos : _mix_len;
    for (int c = 0; c < _nbr_in_chn && c < 2 && inputs != nullptr; ++c) {
      in_ptr[c] = inputs[c] != nullptr ? inputs[c] + pos : nullptr;
    }
    processReplacing(inputs != nullptr ? in_ptr : nullptr, _mix_ptr.data(), len);
    for (int c = 0; c < _nbr_out_chn; ++c) {
      float* out = outputs[c];
      if (out == nullptr) continue;
      const float* mix = _mix_ptr[std::size_t(c)];
      for (VstInt32 i = 0; i < len; ++i) out[pos + i] += mix[i];
    }
  }
}

void Vst2Plugin::suspend() {
  pins_changed();
  std::vector<uint8_t>().swap(_chunk);
  try {
    _dsp->clear_buffers();
  } catch (...) {
  }
}

void Vst2Plugin::resume() {
  pins_changed();
  std::vector<uint8_t>().swap(_chunk);
  try {
    size_mix_buffer();
    find_automatable_parameters();
    _dsp->clear_buffers();
  } catch (...) {
  }
}

// The bank copy, what the host's program calls read, and the DSP's bank are one bank: what the
// editor hands to the DSP becomes the bank copy too, and what the host changes in the bank copy
// goes to the DSP (and so into the state the host saves).
void Vst2Plugin::update_bank_from_gui(const BankManager& bank) {
  if (on_main_thread() && bank_fits(bank, _dsp->get_nbr_param())) take_bank(bank);
  write_bank_buffer(bank);
}

void Vst2Plugin::hand_bank_to_dsp() { write_bank_buffer(_bank); }

void Vst2Plugin::write_bank_buffer(const BankManager& bank) {
  _bank_buffer.write(bank);
  if (_dsp != nullptr && on_main_thread()) _dsp->bank_handed_over(bank);
  // The bank written over (or the one the DSP gave back) is not kept beside the others; off
  // the main thread, or inside a render, it stays until a later write.
  if (on_main_thread_outside_render()) std::vector<ProgramSlot>().swap(_bank_buffer.use_spare().use_prog_list());
}

void Vst2Plugin::update_bank_from_dsp(const BankManager& bank) {
  if (_restored_bank != nullptr && on_main_thread()) {
    *_restored_bank = bank;
    _restored_bank_taken = true;
  }
  if (_gui != nullptr) _gui->update_bank(bank);
  write_bank_buffer(bank);
}

// ---- parameters ----

bool Vst2Plugin::valid_host_index(VstInt32 index) const { return index >= 0 && index < _dsp->get_nbr_param(); }

NormalizedParamInterface& Vst2Plugin::use_host_param(VstInt32 index) const {
  return _dsp->get_param_ref(_param_reorder.map_wrap_2_nat(index));
}

void Vst2Plugin::setParameter(VstInt32 index, float value) {
  try {
    if (valid_host_index(index) && !std::isnan(value)) {
      set_param_pi(_param_reorder.map_wrap_2_nat(index), value, PRIO_HOST);
    }
  } catch (...) {
  }
}

float Vst2Plugin::getParameter(VstInt32 index) {
  try {
    return valid_host_index(index) ? use_host_param(index).get_val_norm() : 0.0f;
  } catch (...) {
    return 0.0f;
  }
}

void Vst2Plugin::push_host_change(int type, int index, float value, int program, int priority) {
  HostChange c;
  c.type = type;
  c.index = index;
  c.value = value;
  c.program = program;
  c.priority = priority;
  _host_fifo.push(c);  // a full queue drops the notice; the DSP keeps the value
}

void Vst2Plugin::gui_param(bool main, int index, float value, int priority) {
  if (_gui == nullptr) return;
  if (main) {
    _gui->set_param(index, value, priority);
  } else {
    push_host_change(HostChange_GUI, index, value, -1, priority);
  }
}

bool Vst2Plugin::set_param_pi(long index, float value, int priority) {
  if (index < 0 || index >= _dsp->get_nbr_param()) return false;
  if (!NormalizedParamInterface::sanitize_norm(value)) return false;
  if (!_prio_list.get(int(index), sys::get_time_stamp(), priority)) return false;
  const bool main = on_main_thread();
  if (main) {
    ProgramSlot& slot = _bank[getProgram()];
    if (index < slot.get_nbr_param()) slot.set_param(int(index), value);
  } else {
    // The program may change before the timer writes this: the write names its program.
    push_host_change(HostChange_BANK, int(index), value, getProgram());
  }
  _dsp->get_param_ref(int(index)).set_val_norm(value);
  gui_param(main, int(index), value, priority);
  return true;
}

bool Vst2Plugin::visible_param_count_zero() const {
  return _dsp->get_property("hide_parameters") != 0 || _dsp->get_nbr_param() == 0;
}

void Vst2Plugin::set_param_host(long index, float value, int /*priority*/) {
  if (visible_param_count_zero() || index < 0 || index >= _dsp->get_nbr_param()) return;
  if (_midi_mgr != nullptr) _midi_mgr->param_to_midi_out(0, int(index), value);
  if (on_main_thread()) {
    host_param_main(int(index), value);
  } else {
    push_host_change(HostChange_PARAM, int(index), value);
  }
}

void Vst2Plugin::host_param_main(int index, float value) {
  const int host_index = _param_reorder.map_nat_2_wrap(index);
  if (_gesture_free[std::size_t(index)] != 0) {
    beginEdit(host_index);
    _gesture_free[std::size_t(index)] = 0;
    _gesture_list.push_back(index);
  }
  if (audioMaster != nullptr) audioMaster(&cEffect, audioMasterAutomate, host_index, 0, nullptr, value);
  if (_gui == nullptr) updateDisplay();
}

bool Vst2Plugin::set_param_pi_and_host(long index, float value, int priority) {
  if (!set_param_pi(index, value, priority)) return false;
  set_param_host(index, value, priority);
  return true;
}

void Vst2Plugin::drain_host_changes() {
  // What is queued now, no more: threads that go on queueing cannot hold the main thread here.
  _host_fifo.pop_queued([this](const HostChange& c) {
    if (c.index < 0 || c.index >= _dsp->get_nbr_param()) return;
    switch (c.type) {
      case HostChange_BANK: {
        if (c.program < 0 || c.program >= _bank.get_nbr_prog()) break;
        ProgramSlot& slot = _bank[c.program];
        if (c.index < slot.get_nbr_param()) slot.set_param(c.index, c.value);
        break;
      }
      case HostChange_PARAM:
        host_param_main(c.index, c.value);
        break;
      case HostChange_GUI:
        // The value the parameter has now: a later change queued behind this one brings its own.
        if (_gui != nullptr) _gui->set_param(c.index, _dsp->get_param_ref(c.index).get_val_norm(), c.priority);
        break;
      case HostChange_PROGRAM:
        if (c.program == getProgram()) refresh_cur_slot_from_dsp();
        updateDisplay();
        break;
      case HostChange_AUTOMATE:
        if (audioMaster != nullptr) {
          audioMaster(&cEffect, audioMasterAutomate, _param_reorder.map_nat_2_wrap(c.index), 0, nullptr, c.value);
        }
        break;
      default:
        updateDisplay();
        break;
    }
  });
}

void Vst2Plugin::check_automation() {
  const double now = sys::get_time_stamp();
  for (std::size_t i = 0; i < _gesture_list.size();) {
    const int index = _gesture_list[i];
    if (!_prio_list.is_free(index, now, PRIO_GESTURE_CHECK)) {
      ++i;
      continue;
    }
    _gesture_list.erase(_gesture_list.begin() + long(i));
    _gesture_free[std::size_t(index)] = 1;
    endEdit(_param_reorder.map_nat_2_wrap(index));
    i = 0;
  }
}

bool Vst2Plugin::is_param_free(int index, int priority) {
  return index >= 0 && index < _prio_list.get_nbr_param() && _prio_list.is_free(index, sys::get_time_stamp(), priority);
}

bool Vst2Plugin::reserve_param(int index, int priority) {
  return index >= 0 && index < _prio_list.get_nbr_param() && _prio_list.get(index, sys::get_time_stamp(), priority);
}

void Vst2Plugin::release_param(int index, int priority) {
  if (index >= 0 && index < _prio_list.get_nbr_param()) _prio_list.release(index, priority);
}

bool Vst2Plugin::canParameterBeAutomated(VstInt32 index) {
  try {
    if (!valid_host_index(index)) return true;
    return use_host_param(index).get_index() <= _automation_threshold;
  } catch (...) {
    return true;
  }
}

void Vst2Plugin::find_automatable_parameters() {
  int32_t max_rank = 0;
  for (int i = 0; i < _dsp->get_nbr_param(); ++i) {
    const int r = _dsp->get_param_ref(i).get_index();
    if (i == 0 || r > max_rank) max_rank = r;
  }
  _automation_threshold = max_rank;
}

void Vst2Plugin::getParameterName(VstInt32 index, char* text) {
  try {
    if (valid_host_index(index)) {
      const NormalizedParamInterface& p = use_host_param(index);
      host_name(text, p);
    }
  } catch (...) {
  }
}

void Vst2Plugin::getParameterLabel(VstInt32 index, char* label) {
  try {
    if (valid_host_index(index)) {
      const NormalizedParamInterface& p = use_host_param(index);
      host_text(label, [&](char* txt, long len) { p.get_unit(txt, len); });
    }
  } catch (...) {
  }
}

void Vst2Plugin::getParameterDisplay(VstInt32 index, char* text) {
  try {
    if (!valid_host_index(index)) return;
    RoundNearest rn;
    const NormalizedParamInterface& p = use_host_param(index);
    host_text(text, [&](char* txt, long len) { p.print_val(txt, len, p.get_val()); });
  } catch (...) {
  }
}

bool Vst2Plugin::getParameterProperties(VstInt32 index, VstParameterProperties* pp) {
  try {
    if (!valid_host_index(index)) return false;
    std::memset(pp, 0, sizeof(*pp));
    const NormalizedParamInterface& p = use_host_param(index);
    p.get_name(pp->label, 64);
    basic::strncpy_0(pp->shortLabel, pp->label, 8);
    if (p.get_range_type() == 1) {
      const int lo = basic::round_int(p.denormalize_val(0.0f));
      const int hi = basic::round_int(p.denormalize_val(1.0f));
      const int nbr_steps = std::abs(hi - lo);
      if (nbr_steps == 1) {
        pp->flags = kVstParameterIsSwitch;
      } else if (nbr_steps > 1) {
        // The steps as a float step of the 0..1 value that every host sends: hosts take integer
        // bounds as the range of the values they send, and a value above 1 would reach the top
        // step only.
        pp->flags = kVstParameterUsesFloatStep;
        pp->stepFloat = pp->smallStepFloat = pp->largeStepFloat = 1.0f / float(nbr_steps);
      }
    } else {
      pp->flags = kVstParameterCanRamp;
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool Vst2Plugin::string2parameter(VstInt32 index, char* text) {
  try {
    if (text == nullptr) return true;
    if (!valid_host_index(index)) return false;
    bool ok = false;
    double v = 0;
    {
      RoundNearest rn;
      v = use_host_param(index).scan_val(text, ok);
    }
    if (!ok) return false;
    setParameter(index, use_host_param(index).normalize_val(v));
    return true;
  } catch (...) {
    return false;
  }
}

// ---- programs and chunks ----

void Vst2Plugin::setProgram(VstInt32 program) {
  try {
    if (program < 0 || program >= _bank.get_nbr_prog()) return;
    // What other threads set in the program being left lands there before it is left.
    if (on_main_thread()) drain_host_changes();
    curProgram = program;
    const ProgramSlot slot = _bank[program];
    set_program_pi_and_host(slot, PRIO_PROGRAM, true, false);
    if (on_main_thread()) hand_bank_to_dsp();  // with the values the left program was given
  } catch (...) {
  }
}

// From inside render or another thread (a program change the DSP handles while rendering) the
// program is no automation: the host hears no parameter of it, only once that the program
// changed, when the main thread's next pass has taken it into the current slot; and nothing is
// allocated.
void Vst2Plugin::set_program_pi_and_host(const ProgramSlot& prog, int priority, bool release_after,
                                         bool notify_host) {
  const double now = sys::get_time_stamp();
  const int n = prog.get_nbr_param() < _dsp->get_nbr_param() ? prog.get_nbr_param() : _dsp->get_nbr_param();
  const bool main = on_main_thread_outside_render();
  const int program = getProgram();
  if (main) {
    _bank[program] = prog;
    _dsp->set_program_name(prog.get_name());
  } else {
    _off_main_name.assign(prog.get_name());
    _dsp->set_program_name(_off_main_name);
  }
  _dsp->do_set_program(prog);
  for (int i = 0; i < n; ++i) {
    if (!_prio_list.get(i, now, priority)) continue;
    const float v = _dsp->get_param_ref(i).get_val_norm();
    gui_param(main, i, v, priority);
    if (_midi_mgr != nullptr) _midi_mgr->param_to_midi_out(0, i, v);
    if (main && notify_host && audioMaster != nullptr) {
      audioMaster(&cEffect, audioMasterAutomate, _param_reorder.map_nat_2_wrap(i), 0, nullptr, v);
    }
    if (release_after) _prio_list.release(i, priority);
  }
  if (main) {
    updateDisplay();
  } else {
    push_host_change(HostChange_PROGRAM, 0, 0, program);
  }
}

void Vst2Plugin::setProgramName(char* name) {
  try {
    _bank[getProgram()].set_name(name);
    _dsp->set_program_name(name);
    if (on_main_thread()) hand_bank_to_dsp();
  } catch (...) {
  }
}

void Vst2Plugin::getProgramName(char* name) {
  try {
    basic::strncpy_0(name, _bank[getProgram()].get_name(), 23);
  } catch (...) {
    *name = 0;
  }
}

bool Vst2Plugin::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
  try {
    if (index < 0 || index >= _bank.get_nbr_prog()) return false;
    // The host's buffer holds 24 characters with the terminating zero.
    basic::strncpy_0(text, _bank[index].get_name(), kVstMaxProgNameLen);
    return true;
  } catch (...) {
    return false;
  }
}

void Vst2Plugin::refresh_cur_slot_from_dsp() {
  ProgramSlot& slot = _bank[getProgram()];
  slot.set_name(_dsp->get_program_name());
  _dsp->do_get_program(slot);
  slot.set_name(_dsp->get_program_name());
}

namespace {

// A chunk whose image names no plug-in (a program slot, or a bank of a DSP without its own
// serializer) goes out behind eight bytes: "ZWid" and the plug-in's unique identifier,
// big-endian. A chunk with that header and another identifier is another plug-in's and is
// refused; one without it is the bare image that earlier versions wrote, taken as before.
constexpr uint8_t ID_MAGIC[4] = {'Z', 'W', 'i', 'd'};
constexpr int64_t ID_HEADER_LEN = 8;

}  // namespace

VstInt32 Vst2Plugin::getChunk(void** data, bool is_preset) {
  try {
    refresh_cur_slot_from_dsp();
    basic::SerializableInterface* ser = is_preset ? nullptr : _dsp->get_serializer();
    const int64_t head = ser == nullptr ? ID_HEADER_LEN : 0;
    int64_t size = 0;
    int ret = 0;
    if (is_preset) {
      const ProgramSlot& slot = _bank[getProgram()];
      size = slot.get_object_size();
      _chunk.assign(std::size_t(size > 0 ? size + head : 0), 0);
      if (size > 0) ret = slot.write_to_memory(_chunk.data() + head);
    } else if (ser != nullptr) {
      size = ser->get_object_size();
      _chunk.assign(std::size_t(size > 0 ? size : 0), 0);
      if (size > 0) ret = ser->write_to_memory(_chunk.data());
    } else {
      size = _bank.get_object_size();
      _chunk.assign(std::size_t(size > 0 ? size + head : 0), 0);
      if (size > 0) ret = _bank.write_to_memory(_chunk.data() + head);
    }
    // A chunk that could not be written is not handed out: zeros would be saved as the state.
    if (ret != 0) {
      ZOLT_LOG_ERROR("Vst2Plugin::getChunk: the plug-in state could not be written (code %1%)", ret);
      _chunk.clear();
      return 0;
    }
    if (size <= 0 || size + head > INT32_MAX) return 0;
    if (head > 0) {
      std::memcpy(_chunk.data(), ID_MAGIC, sizeof(ID_MAGIC));
      const uint32_t id = uint32_t(cEffect.uniqueID);
      for (int i = 0; i < 4; ++i) _chunk[std::size_t(4 + i)] = uint8_t(id >> (24 - 8 * i));
    }
    *data = _chunk.data();
    return VstInt32(size + head);
  } catch (...) {
    return 0;
  }
}

VstInt32 Vst2Plugin::setChunk(void* data, VstInt32 size, bool is_preset) {
  try {
    if (data == nullptr || size <= 0) return 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    basic::SerializableInterface* ser = is_preset ? nullptr : _dsp->get_serializer();
    if (ser == nullptr && size >= ID_HEADER_LEN && std::memcmp(bytes, ID_MAGIC, sizeof(ID_MAGIC)) == 0) {
      const uint32_t id = uint32_t(bytes[4]) << 24 | uint32_t(bytes[5]) << 16 | uint32_t(bytes[6]) << 8 | bytes[7];
      if (id != uint32_t(cEffect.uniqueID)) {
        ZOLT_LOG_ERROR("Vst2Plugin::setChunk: the chunk belongs to another plug-in (%1%)", int64_t(id));
        return 0;
      }
      bytes += ID_HEADER_LEN;
      size -= VstInt32(ID_HEADER_LEN);
      if (size <= 0) return 0;
    }
    const int nbr_param = _dsp->get_nbr_param();
    if (is_preset) {
      ProgramSlot slot;
      if (slot.read_from_memory(bytes, size) != 0 || slot.get_object_size() != size ||
          slot.get_nbr_param() > nbr_param) {
        return 0;
      }
      _bank[getProgram()] = slot;
    } else if (ser != nullptr) {
      // A state that brings its bank gives every slot and name to the bank copy, so that the
      // host's program list and program changes follow the restored bank.
      BankManager restored;
      _restored_bank = &restored;
      _restored_bank_taken = false;
      int ret = -1;
      try {
        ret = ser->read_from_memory(bytes, size);
      } catch (...) {
        _restored_bank = nullptr;
        throw;
      }
      _restored_bank = nullptr;
      if (ret != 0) return 0;
      if (_restored_bank_taken && bank_fits(restored, nbr_param)) take_bank(restored);
      refresh_cur_slot_from_dsp();
    } else {
      BankManager bank;
      if (bank.read_from_memory(bytes, size) != 0 || bank.get_object_size() != size || !bank_fits(bank, nbr_param)) {
        return 0;
      }
      take_bank(bank);
    }
    // The editor's memories follow the bank copy (a serializer's bank reached them through
    // update_bank_from_dsp).
    if (ser == nullptr && _gui != nullptr) _gui->update_bank(_bank);
    setProgram(getProgram());
    return 1;
  } catch (...) {
    return 0;
  }
}

bool Vst2Plugin::bank_fits(const BankManager& bank, int nbr_param) {
  if (bank.get_nbr_prog() < 1) return false;
  for (int i = 0; i < bank.get_nbr_prog(); ++i) {
    if (bank[i].get_nbr_param() > nbr_param) return false;
  }
  return true;
}

void Vst2Plugin::take_bank(const BankManager& bank) {
  _bank = bank;
  if (getProgram() >= _bank.get_nbr_prog()) curProgram = 0;
  numPrograms = _bank.get_nbr_prog();
  cEffect.numPrograms = numPrograms;
}

bool Vst2Plugin::chunk_storage_needed() const {
  return _dsp->get_property("force_chunk_storage") != 0 ||
         (_bank.get_nbr_prog() > 0 && _bank[0].get_extra_byte_size() > 0);
}

int Vst2Plugin::load_bank_from_rsc(const char* name, BankManager& bank) { return ZwpbFileOp::load_bank_rsc(name, bank); }

// ---- names, capabilities, pins ----

bool Vst2Plugin::getEffectName(char* name) {
  try {
    std::string n = _dsp->get_string_property("plugin_name_display");
    if (n.empty()) n = _dsp->get_string_property("plugin_name");
    basic::strncpy_0(name, n.c_str(), 31);
    return true;
  } catch (...) {
    return false;
  }
}

bool Vst2Plugin::getVendorString(char* text) {
  try {
    std::string v = _dsp->get_string_property("manufacturer");
    if (v.empty()) v = "Zolt Werks";
    basic::strncpy_0(text, v.c_str(), 31);
    return true;
  } catch (...) {
    return false;
  }
}

bool Vst2Plugin::getProductString(char* text) {
  try {
    char buf[256];
    std::snprintf(buf, sizeof(buf), "%s %s %.2lf", _dsp->get_string_property("manufacturer").c_str(),
                  _dsp->get_string_property("plugin_name").c_str(), _dsp->get_property("plugin_version"));
    basic::strncpy_0(text, buf, 64);
    return true;
  } catch (...) {
    return false;
  }
}

VstInt32 Vst2Plugin::getVendorVersion() {
  try {
    const double v = _dsp->get_property("plugin_version");
    const double major = std::floor(v);
    const double r = (v - major) * 10;
    const double minor = std::floor(r);
    const int patch = basic::round_int((r - minor) * 10);
    return VstInt32(major) * 256 + VstInt32(minor) * 16 + patch;
  } catch (...) {
    return 0;
  }
}

VstInt32 Vst2Plugin::getPlugCategory() {
  try {
    const std::string c = _dsp->get_string_property("plugin_category");
    if (c.empty() || basic::strcmp_ci(c.c_str(), "effect") || basic::strcmp_ci(c.c_str(), "hybrid")) {
      return kPlugCategEffect;
    }
    if (basic::strcmp_ci(c.c_str(), "instrument")) return kPlugCategSynth;
    if (basic::strcmp_ci(c.c_str(), "analyser")) return kPlugCategAnalysis;
    return kPlugCategUnknown;
  } catch (...) {
    return kPlugCategUnknown;
  }
}

VstInt32 Vst2Plugin::canDo(char* text) {
  static const char* const midi_caps[] = {"sendVstMidiEvent", "sendVstEvents", "receiveVstMidiEvent",
                                          "receiveVstEvents"};
  for (const char* c : midi_caps) {
    if (std::strcmp(text, c) == 0) return _midi_mgr != nullptr ? 1 : -1;
  }
  if (std::strcmp(text, "receiveVstTimeInfo") == 0) return 1;
  if (std::strcmp(text, "hasCockosExtensions") == 0 || std::strcmp(text, "hasQuillonExtensions") == 0) {
    return VstInt32(0xbeef0000);
  }
  return 0;
}

VstIntPtr Vst2Plugin::vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  RoundNearest rn;
  try {
    char* text = static_cast<char*>(ptr);
    if (text == nullptr) return 0;
    if (index == effGetParamDisplay) {
      if (value < 0 || value >= _dsp->get_nbr_param()) return 0;
      const NormalizedParamInterface& p = use_host_param(VstInt32(value));
      host_text(text, [&](char* txt, long len) { p.print_val(txt, len, p.denormalize_val(opt)); });
      return 0xbeef;
    }
    if (index == effString2Parameter) {
      if (value < 0 || value >= _dsp->get_nbr_param()) return 0;
      const NormalizedParamInterface& p = use_host_param(VstInt32(value));
      bool ok = false;
      const double v = p.scan_val(text, ok);
      if (ok) {
        const float norm = p.normalize_val(v);
        zolt::txt::out::PrintNa prt(text, 256);
        prt.print("%1fp7%");
        prt.arg(double(norm));
        return 0xbeef;
      }
      return value == 0 && text[0] == '\0' ? 0xbeef : 0;
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

namespace {

bool pin_properties(const DspInterface& dsp, bool input, const std::vector<Vst2Plugin::StereoIndex>& table,
                    VstInt32 index, VstPinProperties* p) {
  const int nbr_pin = input ? dsp.get_nbr_in_pin() : dsp.get_nbr_out_pin();
  for (int pin = 0; pin < nbr_pin && pin < int(table.size()); ++pin) {
    const PinProperty& prop = input ? dsp.get_input_pin_prop(pin) : dsp.get_output_pin_prop(pin);
    const int n = prop.get_nbr_chn();
    for (int c = 0; c < n && c < 2; ++c) {
      if (table[std::size_t(pin)].chn[c] != index) continue;
      basic::strncpy_0(p->label, prop.get_chn_name(c).c_str(), 63);
      p->flags = kVstPinIsActive | (n == 2 ? kVstPinIsStereo : 0);
      return true;
    }
  }
  return false;
}

}  // namespace

bool Vst2Plugin::getInputProperties(VstInt32 index, VstPinProperties* p) {
  try {
    return pin_properties(*_dsp, true, _in_chn_arr, index, p);
  } catch (...) {
    return false;
  }
}

bool Vst2Plugin::getOutputProperties(VstInt32 index, VstPinProperties* p) {
  try {
    return pin_properties(*_dsp, false, _out_chn_arr, index, p);
  } catch (...) {
    return false;
  }
}

// ---- MIDI in ----

VstInt32 Vst2Plugin::processEvents(VstEvents* events) {
  try {
    if (_midi_mgr == nullptr || _midi_dev_sel == nullptr || events == nullptr) return 1;
    Vst2MidiIn& in = _midi_dev_sel->use_vst_in();
    if (!in.is_active()) return 1;
    for (VstInt32 i = 0; i < events->numEvents; ++i) {
      const VstEvent* ev = events->events[i];
      if (ev == nullptr || ev->type != kVstMidiType) continue;
      _post_due |= POST_STAMP_MOVED;
      in.process_midi_event(*reinterpret_cast<const VstMidiEvent*>(ev), getBlockSize());
    }
  } catch (...) {
  }
  return 1;
}

std::string Vst2Plugin::get_plugin_dir() {
  const std::string dir = do_get_plugin_dir();
  if (!dir.empty() && !_rel_plugin_dir.empty()) return dir + "/" + _rel_plugin_dir;
  return dir;
}

}  // namespace rezi
