/*
 * Numbers parameters in order of registration and keeps lists of LFOs and tempo objects.
 * register_param() grows _param_list, _midi_mod_list and _next_param_id together, so one index
 * serves both lists. Parameters are held through shared pointers, while the LFO and tempo lists
 * hold plain pointers: those objects must stay alive for as long as the registry uses them, or
 * until restore_plugin_internal() empties the lists.
 */
#include "rezi/PluginInternal.h"

#include <stdexcept>
#include <string>

#include "rezi/LfoParamBase.h"
#include "rezi/MidiModParam.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProgramSlot.h"

namespace rezi {

void PluginInternal::check_index(long index, long size, const char* what) const {
  if (index < 0 || index >= size) {
    throw std::out_of_range(std::string("rezi::PluginInternal::") + what + "(): index out of range.");
  }
}

// After three registrations only index 3 or a negative one is accepted. A null parameter still
// takes a number, so it leaves a gap that the lookups have to handle.
void PluginInternal::register_param(ParamSPtr param, int index) {
  if (index >= 0 && index != _next_param_id) {
    throw std::logic_error("rezi::PluginInternal::register_param(): erroneous index.");
  }
  // The cast is done once here, which leaves use_midi_mod_param() a plain lookup; null marks a
  // parameter that is no MidiModParam.
  MidiModParam* mm = param.is_null() ? nullptr : dynamic_cast<MidiModParam*>(param.get());
  _param_list.push_back(param);
  _midi_mod_list.push_back(mm);
  ++_next_param_id;
}

void PluginInternal::register_lfo(FullLfoParamBase& lfo) { _full_lfo_list.push_back(&lfo); }

void PluginInternal::register_lfo(LfoParamBase& lfo) { _lfo_list.push_back(&lfo); }

FullLfoParamBase& PluginInternal::use_full_lfo(long index) const {
  check_index(index, long(_full_lfo_list.size()), "use_full_lfo");
  return *_full_lfo_list[std::size_t(index)];
}

// With base 10, index 12 addresses LFO 2. The range test comes first because use_full_lfo() would
// throw.
void PluginInternal::send_full_lfo_phase(long index, long base, float phase) {
  const long k = index - base;
  if (k < 0 || k >= get_nbr_full_lfo()) return;
  use_full_lfo(k).set_phase(phase == 1.0f ? 0.0f : phase);
}

LfoParamBase& PluginInternal::use_lfo(long index) {
  check_index(index, long(_lfo_list.size()), "use_lfo");
  return *_lfo_list[std::size_t(index)];
}

const LfoParamBase& PluginInternal::use_lfo(long index) const {
  check_index(index, long(_lfo_list.size()), "use_lfo");
  return *_lfo_list[std::size_t(index)];
}

void PluginInternal::register_tempo(TempoParamBase& obj) { _tempo_list.push_back(&obj); }

// Reaches the objects in _full_lfo_list only, not those given to register_tempo().
void PluginInternal::update_tempo_lfos() {
  for (FullLfoParamBase* lfo : _full_lfo_list) lfo->update_time();
}

std::string PluginInternal::get_pref_path() const { return "Zolt Werks/" + get_string_property("plugin_name"); }

void PluginInternal::do_get_program_parameters(ProgramSlot& prog) {
  prog.set_nbr_param(_next_param_id);
  for (int i = 0; i < _next_param_id; ++i) {
    const ParamSPtr& p = _param_list[std::size_t(i)];
    // A null parameter reports 0, so that positions in the program still match registry indices.
    prog.set_param(i, p.is_null() ? 0.0f : p->get_val_norm());
  }
}

NormalizedParamInterface& PluginInternal::use_param(int index) const {
  check_index(index, long(_param_list.size()), "use_param");
  NormalizedParamInterface* p = _param_list[std::size_t(index)].get();
  if (p == nullptr) throw std::out_of_range("rezi::PluginInternal::use_param(): no parameter at this index.");
  return *p;
}

MidiModParam* PluginInternal::use_midi_mod_param(int index) const {
  check_index(index, long(_midi_mod_list.size()), "use_midi_mod_param");
  return _midi_mod_list[std::size_t(index)];
}

// The counter goes back to 0 with the lists, or the next register_param() would refuse index 0;
// _time_unit is kept.
void PluginInternal::restore_plugin_internal() {
  _param_list.clear();
  _full_lfo_list.clear();
  _tempo_list.clear();
  _lfo_list.clear();
  _midi_mod_list.clear();
  _next_param_id = 0;
}

}  // namespace rezi
