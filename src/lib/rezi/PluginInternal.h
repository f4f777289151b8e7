#pragma once

#include <string>
#include <vector>

#include "basic/SharedPtr.h"
#include "rezi/DspInterface.h"
#include "rezi/TimeUnit.h"

namespace rezi {

class FullLfoParamBase;
class LfoParamBase;
class MidiModParam;
class NormalizedParamInterface;
class TempoParamBase;

// The parameter registry every product DSP inherits: host-visible parameters numbered in the
// order of registration, the LFO-bearing and tempo-following objects, and the time unit.
class PluginInternal : public virtual DspInterface {
public:
  using ParamSPtr = basic::SharedPtr<NormalizedParamInterface>;

  ~PluginInternal() override = default;

  // index -1 means "the next one"; any other index must be the next one.
  virtual void register_param(ParamSPtr param, int index);
  virtual void register_lfo(FullLfoParamBase& lfo);
  virtual void register_lfo(LfoParamBase& lfo);
  virtual long get_nbr_lfo() const { return long(_lfo_list.size()); }
  virtual LfoParamBase& use_lfo(long index);
  virtual const LfoParamBase& use_lfo(long index) const;
  virtual void register_tempo(TempoParamBase& obj);
  virtual TimeUnit& get_time_unit() { return _time_unit; }
  virtual void update_tempo_lfos();
  virtual std::string get_pref_path() const;

  void do_get_program_parameters(ProgramSlot& prog) override;

  int get_next_param_id() const { return _next_param_id; }
  // Parameter by registry index; an index outside the registry throws std::out_of_range.
  NormalizedParamInterface& use_param(int index) const;
  // The parameter as a MIDI-modulation destination, or null.
  MidiModParam* use_midi_mod_param(int index) const;
  long get_nbr_tempo() const { return long(_tempo_list.size()); }
  long get_nbr_full_lfo() const { return long(_full_lfo_list.size()); }
  // In registration order; an index outside the list throws std::out_of_range.
  FullLfoParamBase& use_full_lfo(long index) const;
  // A scalar message that sets the phase of LFO index - base (1.0 meaning 0, a new cycle);
  // an index outside the registered LFOs is ignored.
  void send_full_lfo_phase(long index, long base, float phase);

  void restore_plugin_internal();

private:
  void check_index(long index, long size, const char* what) const;

  std::vector<ParamSPtr> _param_list;
  std::vector<FullLfoParamBase*> _full_lfo_list;
  std::vector<TempoParamBase*> _tempo_list;
  std::vector<LfoParamBase*> _lfo_list;
  std::vector<MidiModParam*> _midi_mod_list;
  int _next_param_id = 0;
  TimeUnit _time_unit;
};

}  // namespace rezi
