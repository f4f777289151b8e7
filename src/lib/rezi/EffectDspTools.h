#pragma once
// What the DSP objects of the effects do alike: their pin names and properties, whether the host
// supplies the tempo, the MIDI bindings of their LFO phases, the scalar messages that set those
// phases, and programs that store every parameter's normalised value. The host tempo itself is
// folded into range by ParamTempo::force_host_tempo.

#include <string>

#include "rezi/PinProperty.h"

namespace rezi {

class HostDspInterface;
class ParamTempo;
class PluginInternal;
class ProgramSlot;

class EffectDspTools {
public:
  EffectDspTools() = delete;

  // One stereo pin each way: "Input" with "Left input" and "Right input", "Output" likewise.
  // With a label the pins are "Input <label>" and "Output <label>". Inline: built out of line
  // in the DSP library, its string appends could be the copies a test's link picks up first,
  // dragging in this file's use of the product descriptor.
  static void name_stereo_pins(PinProperty& in, PinProperty& out, const char* label = nullptr) {
    const std::string suffix = (label != nullptr) ? std::string(" ") + label : std::string();
    in.set_name("Input" + suffix);
    in.set_chn_name(0, "Left input");
    in.set_chn_name(1, "Right input");
    out.set_name("Output" + suffix);
    out.set_chn_name(0, "Left output");
    out.set_chn_name(1, "Right output");
  }
  // "can_mono" 1, "plugin_version" the product's version, anything else 0.
  static double get_property(const char* name);
  // "plugin_name" and "manufacturer" from the product's descriptor, "plugin_category" "effect";
  // anything else empty.
  static std::string get_string_property(const char* name);
  // Tells the tempo parameter whether the host supplies the tempo ("can_tempo" not 0).
  static void update_can_tempo(HostDspInterface* host_ptr, ParamTempo* tempo_ptr);
  // The host's tempo: can_tempo updated as above, then the tempo folded into the parameter's
  // range by ParamTempo::force_host_tempo. Nothing without a tempo parameter.
  static void take_host_tempo(HostDspInterface* host_ptr, ParamTempo* tempo_ptr, float bpm);
  // With a MIDI manager: its settings under the plug-in's name, the default NRPN mapping, and
  // NRPN base + k bound to scalar index base + k for each of the nbr_lfo LFOs.
  static void bind_midi(HostDspInterface* host_ptr, int base, long nbr_lfo);
  // Scalar index base + k sets the phase of full LFO k; 1.0 is phase 0. Other indices are ignored.
  static void send_lfo_phase(PluginInternal& plugin, int base, int index, float value);
  // The first nbr_param normalised values into the slot.
  static void store_program(const PluginInternal& plugin, ProgramSlot& prog, int nbr_param);
  // Only the values the slot holds: a NaN is skipped, others are clamped to 0..1, and a value
  // equal to the parameter's leaves it untouched (its listener hears nothing).
  static void load_program(PluginInternal& plugin, const ProgramSlot& prog, int nbr_param);
};

}  // namespace rezi
