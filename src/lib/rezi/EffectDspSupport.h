#pragma once
// What the later effects' DSP objects do alike with the host, the tempo and their LFOs: whether
// the host supplies the tempo, a host tempo folded into the tempo parameter's range, the LFO
// phase requests that arrive as scalar messages after the parameters, and the MIDI manager's
// default NRPN mapping with those messages.

#include <cmath>
#include <cstring>
#include <string>

#include "rezi/FullLfoParam.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ParamTempo.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/ProductDescriptor.h"

namespace rezi::effect_dsp {

// One stereo pin each way: "Input" with "Left input" and "Right input", "Output" likewise.
inline void name_stereo_pins(PinProperty& in, PinProperty& out) {
  in.set_name("Input");
  in.set_chn_name(0, "Left input");
  in.set_chn_name(1, "Right input");
  out.set_name("Output");
  out.set_chn_name(0, "Left output");
  out.set_chn_name(1, "Right output");
}

// An effect's numeric properties: it can run mono, takes no scaled values and has the
// product's version; every other name is 0.
inline double get_property(const char* name) {
  if (name == nullptr) return 0;
  if (std::strcmp(name, "can_mono") == 0) return 1.0;
  if (std::strcmp(name, "plugin_version") == 0) return double(ProductDescriptor::use_instance().info.version_float);
  return 0.0;
}

// An effect's text properties: the product's name, the maker, the category "effect"; every other
// name is empty.
inline std::string get_string_property(const char* name) {
  if (name == nullptr) return "";
  if (std::strcmp(name, "plugin_name") == 0) return ProductDescriptor::use_instance().info.plugin_name;
  if (std::strcmp(name, "manufacturer") == 0) return ProductDescriptor::use_instance().info.company_name;
  if (std::strcmp(name, "plugin_category") == 0) return "effect";
  return "";
}

// Asks the host bridge for "can_tempo" and tells the tempo parameter; nothing without either.
inline void update_can_tempo(HostDspInterface* host, ParamTempo* tempo) {
  if (host == nullptr || tempo == nullptr) return;
  tempo->set_can_host_do_tempo(host->get_property("can_tempo") != 0.0);
}

// A host tempo folded by octaves into lo..hi and forced into the tempo parameter. Doubling
// never lifts 0 or less and halving never brings infinity down: such a tempo, and a NaN, is
// ignored.
inline void force_host_tempo(ParamTempo* tempo, float bpm, float lo, float hi) {
  if (!(std::isfinite(bpm) && bpm > 0)) return;
  while (bpm < lo) bpm *= 2;
  while (bpm > hi) bpm *= 0.5f;
  if (tempo != nullptr) tempo->force_tempo(bpm);
}

// Scalar message lfo_base + k sets the phase of full LFO k; a value of exactly 1 is the
// period's start. Other messages are ignored.
inline void send_lfo_phase(PluginInternal& plugin, int msg, int lfo_base, float value) {
  const long k = long(msg) - lfo_base;
  if (k < 0 || k >= plugin.get_nbr_full_lfo()) return;
  plugin.use_full_lfo(k).set_phase(value == 1.0f ? 0.0f : value);
}

// Parameter i answers NRPN i, and NRPN lfo_base + k delivers the phase message of LFO k; the
// settings are kept under the plug-in's name. Nothing without a MIDI manager.
inline void set_up_midi(HostDspInterface* host, PluginInternal& plugin, const char* plugin_name, int lfo_base) {
  MidiMgr* midi = host != nullptr ? host->use_midi_interface() : nullptr;
  if (midi == nullptr) return;
  midi->set_persistent_midi_settings(plugin_name);
  midi->set_default_nrpn_mapping();
  for (long k = 0; k < plugin.get_nbr_full_lfo(); ++k) {
    midi->associate_param(int(lfo_base + k), 99, int(lfo_base + k));
  }
}

}  // namespace rezi::effect_dsp
