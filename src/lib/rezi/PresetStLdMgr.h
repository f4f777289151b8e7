#pragma once

#include "direzi/DefaultEventListener.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"

namespace rezi {

class DspInterface;
class HostGuiInterface;
class PresetGuiInterpolator;

// The DSP's current program: its name, then the values the DSP fills in.
void read_dsp_program(DspInterface& dsp, ProgramSlot& prog);
// Gives the DSP the program's name, then the program.
void write_dsp_program(DspInterface& dsp, const ProgramSlot& prog);

// The one place through which the GUI stores programs into its own bank, loads them out of it,
// renames them and reads or sets the DSP's current program. Every change of the GUI bank is
// handed to the DSP through the GUI-side host bridge. GUI thread only.
class PresetStLdMgr {
public:
  virtual ~PresetStLdMgr() = default;

  void store(const BankManager& bank) { do_store(bank); }
  void store(int index, const ProgramSlot& prog, bool force) { do_store(index, prog, force); }
  void load(int index, ProgramSlot& prog) { do_load(index, prog); }
  void load(BankManager& bank) { do_load(bank); }
  void set_cur_program(const ProgramSlot& prog) { do_set_cur_program(prog); }
  void get_cur_program(ProgramSlot& prog) { do_get_cur_program(prog); }
  void force_bank_consistancy(BankManager& bank, const ProgramSlot& prog) { do_force_bank_consistancy(bank, prog); }
  void set_preset_name(int index, const char* name);

  void set_bank_man(BankManager& bank) { _bank = &bank; }
  void set_host(HostGuiInterface& host) { _host = &host; }
  void set_dsp(DspInterface& dsp) { _dsp = &dsp; }
  void set_interpolator(PresetGuiInterpolator& interp) { _interpolator = &interp; }
  BankManager* use_bank_man() { return _bank; }
  const BankManager* use_bank_man() const { return _bank; }
  HostGuiInterface* use_host() { return _host; }
  const HostGuiInterface* use_host() const { return _host; }
  DspInterface* use_dsp() { return _dsp; }
  const DspInterface* use_dsp() const { return _dsp; }
  PresetGuiInterpolator* use_interpolator() { return _interpolator; }
  const PresetGuiInterpolator* use_interpolator() const { return _interpolator; }

protected:
  // Bank copies walk the programs both banks hold.
  virtual void do_store(const BankManager& bank);
  virtual void do_store(int index, const ProgramSlot& prog, bool force);
  virtual void do_load(int index, ProgramSlot& prog);
  virtual void do_load(BankManager& bank);
  virtual void do_set_cur_program(const ProgramSlot& prog);
  virtual void do_get_cur_program(ProgramSlot& prog);
  // Every program of the bank gets the program's extra bytes; names, values, flags stay.
  virtual void do_force_bank_consistancy(BankManager& bank, const ProgramSlot& prog);

  void update_dsp_bank();

private:
  BankManager* _bank = nullptr;
  HostGuiInterface* _host = nullptr;
  DspInterface* _dsp = nullptr;
  PresetGuiInterpolator* _interpolator = nullptr;
};

// The preset pane's shared state: the bank's number of presets, the current preset (-1 for
// none) and the glide time of loads with interpolation.
class PresetStLdData {
public:
  explicit PresetStLdData(int nbr_presets) : _nbr_presets(nbr_presets) {}
  virtual ~PresetStLdData() = default;

  void set_transition_time(float t) { _transition_time = t; }
  float get_transition_time() const { return _transition_time; }
  void set_cur_preset_nbr(int nbr) { _cur_preset_nbr = nbr; }
  int get_cur_preset_nbr() const { return _cur_preset_nbr; }
  int get_nbr_presets() const { return _nbr_presets; }

private:
  float _transition_time = 0;
  int _cur_preset_nbr = -1;
  int _nbr_presets;
};

// What the preset listeners of a GUI share: the store/load manager and its data.
class PresetListenerToolkitBase {
public:
  virtual ~PresetListenerToolkitBase() = default;

  void set_stld_mgr(PresetStLdMgr& mgr) { _stld_mgr = &mgr; }
  void set_stld_data(PresetStLdData& data) { _stld_data = &data; }
  PresetStLdMgr* use_stld_mgr() { return _stld_mgr; }
  const PresetStLdMgr* use_stld_mgr() const { return _stld_mgr; }
  PresetStLdData* use_stld_data() { return _stld_data; }
  const PresetStLdData* use_stld_data() const { return _stld_data; }

private:
  PresetStLdMgr* _stld_mgr = nullptr;
  PresetStLdData* _stld_data = nullptr;
};

// Base of the GUI's preset listeners: control listeners with their way to the toolkit, which
// they cast to the concrete toolkit they expect.
class PresetListenerBase : public virtual direzi::DefaultEventListener {
public:
  ~PresetListenerBase() override = default;

  void set_toolkit(PresetListenerToolkitBase& toolkit) { _toolkit = &toolkit; }
  PresetListenerToolkitBase* use_toolkit() { return _toolkit; }
  const PresetListenerToolkitBase* use_toolkit() const { return _toolkit; }

private:
  PresetListenerToolkitBase* _toolkit = nullptr;
};

// What a preset selector offers: load a program with interpolation, store into a program.
class PresetListenerSelInterface {
public:
  virtual ~PresetListenerSelInterface() = default;
  void load_interpolate(int preset) { do_load_interpolate(preset); }
  void store(int preset) { do_store(preset); }

protected:
  virtual void do_load_interpolate(int preset) = 0;
  virtual void do_store(int preset) = 0;
};

// Brings a program into a consistent state in place, after random or mutated values were
// written into it.
class PresetConsistencyInterface {
public:
  virtual ~PresetConsistencyInterface() = default;
  void check_preset(ProgramSlot& prog) { do_check_preset(prog); }

protected:
  virtual void do_check_preset(ProgramSlot& prog) = 0;
};

}  // namespace rezi
