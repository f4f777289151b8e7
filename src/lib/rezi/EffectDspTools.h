#pragma once
// What the DSP objects of the later effects do alike: their properties, the host tempo folded
// into the tempo parameter's range, the MIDI bindings of their LFO phases, the scalar messages
// that set those phases, and programs that store every parameter's normalised value.

#include <string>

namespace rezi {

class HostDspInterface;
class ParamTempo;
class PluginInternal;
class ProgramSlot;

class EffectDspTools {
public:
  EffectDspTools() = delete;

  // "can_mono" 1, "plugin_version" the product's version, anything else 0.
  static double get_property(const char* name);
  // "plugin_name", "manufacturer" and "plugin_category" ("effect"); anything else empty.
  static std::string get_string_property(const char* name);
  // Tells the tempo parameter whether the host supplies the tempo ("can_tempo" not 0).
  static void update_can_tempo(HostDspInterface* host_ptr, ParamTempo* tempo_ptr);
  // The host tempo doubled or halved into lo..hi, then forced on the tempo parameter. A tempo of
  // 0 or less, infinite or NaN never gets there and is ignored.
  static void fold_tempo(ParamTempo* tempo_ptr, float bpm, float lo, float hi);
  // With a MIDI manager: its settings under the plug-in's name, the default NRPN mapping, and
  // NRPN base + k bound to scalar index base + k for each LFO k.
  static void bind_midi(HostDspInterface* host_ptr, PluginInternal& plugin, int base);
  // Scalar index base + k sets the phase of LFO k; 1.0 is phase 0. Other indices are ignored.
  static void send_lfo_phase(PluginInternal& plugin, int base, int index, float value);
  // The first nbr_param normalised values into the slot.
  static void store_program(const PluginInternal& plugin, ProgramSlot& prog, int nbr_param);
  // Only the values the slot holds: a NaN is skipped, others are clamped to 0..1, and a value
  // equal to the parameter's leaves it untouched (its listener hears nothing).
  static void load_program(PluginInternal& plugin, const ProgramSlot& prog, int nbr_param);
};

}  // namespace rezi
