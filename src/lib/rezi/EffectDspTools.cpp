/*
 * Stateless helpers that an effect's DSP object calls with its own host, tempo parameter and
 * plug-in. The LFO phase messages tie two of them together: bind_midi assigns the indices that
 * send_lfo_phase later decodes, so both must be given the same base.
 */
#include "rezi/EffectDspTools.h"

#include <algorithm>
#include <cstring>

#include "rezi/HostDspInterface.h"
#include "rezi/LfoParamBase.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ParamTempo.h"
#include "rezi/PluginInternal.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"

namespace rezi {

double EffectDspTools::get_property(const char* name) {
  // strcmp must not be given a null pointer, so a null name is answered like an unknown one.
  if (name == nullptr) return 0;
  if (std::strcmp(name, "can_mono") == 0) return 1.0;
  if (std::strcmp(name, "plugin_version") == 0) return double(ProductDescriptor::use_instance().info.version_float);
  return 0.0;
}

std::string EffectDspTools::get_string_property(const char* name) {
  if (name == nullptr) return "";
  if (std::strcmp(name, "plugin_name") == 0) return ProductDescriptor::use_instance().info.plugin_name;
  if (std::strcmp(name, "manufacturer") == 0) return ProductDescriptor::use_instance().info.company_name;
  if (std::strcmp(name, "plugin_category") == 0) return "effect";
  return "";
}

void EffectDspTools::update_can_tempo(HostDspInterface* host_ptr, ParamTempo* tempo_ptr) {
  if (host_ptr == nullptr || tempo_ptr == nullptr) return;
  const double can = host_ptr->get_property("can_tempo");
  tempo_ptr->set_can_host_do_tempo(can != 0.0);
}

// Without a host the can_tempo state stays as it was, but the tempo is still forced into the
// parameter.
void EffectDspTools::take_host_tempo(HostDspInterface* host_ptr, ParamTempo* tempo_ptr, float bpm) {
  update_can_tempo(host_ptr, tempo_ptr);
  if (tempo_ptr != nullptr) tempo_ptr->force_host_tempo(bpm);
}

void EffectDspTools::bind_midi(HostDspInterface* host_ptr, int base, long nbr_lfo) {
  MidiMgr* midi_ptr = host_ptr != nullptr ? host_ptr->use_midi_interface() : nullptr;
  if (midi_ptr == nullptr) return;
  midi_ptr->set_persistent_midi_settings(get_string_property("plugin_name").c_str());
  midi_ptr->set_default_nrpn_mapping();
  // Done after the default mapping, so that the mapping cannot replace these bindings. With base
  // 40 and two LFOs, 40 and 41 are bound.
  for (long k = 0; k < nbr_lfo; ++k) {
    midi_ptr->associate_param(int(base + k), 99, int(base + k));
  }
}

void EffectDspTools::send_lfo_phase(PluginInternal& plugin, int base, int index, float value) {
  // With base 40, index 41 gives LFO 1, while index 39 gives -1 and is dropped.
  const long k = long(index) - base;
  if (k < 0 || k >= plugin.get_nbr_full_lfo()) return;
  // The phase is cyclic, so the end of the period, 1, is the same point as its start and is passed
  // as 0.
  plugin.use_full_lfo(k).set_phase(value == 1.0f ? 0.0f : value);
}

// The plug-in must have at least nbr_param parameters, as each index below it is read.
void EffectDspTools::store_program(const PluginInternal& plugin, ProgramSlot& prog, int nbr_param) {
  prog.set_nbr_param(nbr_param);
  for (int i = 0; i < nbr_param; ++i) prog.set_param(i, plugin.use_param(i).get_val_norm());
}

void EffectDspTools::load_program(PluginInternal& plugin, const ProgramSlot& prog, int nbr_param) {
  // A slot with fewer values than the effect has parameters sets only the first ones; the rest
  // keep their current values. Surplus values in the slot are not read.
  const int nbr = std::min(prog.get_nbr_param(), nbr_param);
  for (int i = 0; i < nbr; ++i) {
    float s = prog.get_param(i);
    // Comes before the comparison because it clamps s in place: 1.2 becomes 1 and then counts as
    // equal to a parameter already at 1.
    if (!NormalizedParamInterface::sanitize_norm(s)) continue;
    NormalizedParamInterface& p = plugin.use_param(i);
    if (s != p.get_val_norm()) p.set_val_norm(s);
  }
}

}  // namespace rezi
