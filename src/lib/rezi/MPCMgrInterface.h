#pragma once

namespace rezi {

class PresetDesc;

// The one interface through which the GUI, the program code and the presets read and change
// the per-parameter MIDI modulation set-up. Parameter indices count from 0; sources are -1
// (none) to 20, curves 0 to 25. The setters ignore a parameter that is not MIDI-modulatable
// and values outside these ranges.
class MPCMgrInterface {
public:
  virtual ~MPCMgrInterface() = default;
  virtual int get_nbr_params() const = 0;
  virtual int get_nbr_midi_params() const = 0;
  virtual int get_nbr_connected_params() const = 0;
  virtual int get_nbr_src() const = 0;
  virtual int get_nbr_curve() const = 0;
  virtual bool is_param_midi(int index) const = 0;
  virtual int get_next_midi_param(int index) const = 0;
  virtual int get_next_connected_param(int index) const = 0;
  virtual void disconnect_all_params() = 0;
  virtual bool is_param_connected(int index) const = 0;
  virtual int get_param_src(int index) const = 0;
  virtual void set_param_src(int index, int src) = 0;
  virtual double get_param_sens(int index) const = 0;
  virtual void set_param_sens(int index, double sens) = 0;
  virtual int get_param_curve(int index) const = 0;
  virtual void set_param_curve(int index, int curve) = 0;
  virtual void apply_preset(const PresetDesc& desc) = 0;
};

class MPCPresetMgrInterface {
public:
  virtual ~MPCPresetMgrInterface() = default;
  virtual void notify_preset_modification() = 0;
  // A layer's settings were set; changed_flag is false when they hold the values they held at
  // its previous call (a setting set again to its value).
  virtual void notify_preset_modification(bool /*changed_flag*/) { notify_preset_modification(); }
};

}  // namespace rezi
