#pragma once
// The instrument's store/load manager on the GUI side: programs move between the GUI bank,
// the DSP and the editor whole or by parts under an exclusion mask, and every program handed
// out carries the manager's author name.

#include "FbtPreset.h"
#include "FbtPresetCodec.h"
#include "rezi/PresetStLdMgr.h"

#include <string>

// The exclusion mask of part transfers (see FbtPresetCodec); 0 transfers everything.
class PresetStLdFilter {
public:
  virtual ~PresetStLdFilter() = default;

  void set_exclusion_filter(long mask) { _mask = mask; }
  long get_exclusion_filter() const { return _mask; }

private:
  long _mask = 0;
};

class FbtPresetStLdMgr : public virtual rezi::PresetStLdMgr {
public:
  static const char _default_author_0[];

  ~FbtPresetStLdMgr() override = default;

  void init(const std::string& name) { _author = name; }
  const std::string& get_author() const { return _author; }
  FbtPresetCodec& use_codec() { return _codec; }

  // Banks given as arguments are walked as far as both banks hold programs.
  void store_part(const rezi::BankManager& bank, long mask);
  void store_part(int index, const rezi::ProgramSlot& prog, long mask, bool force);
  void load_part(rezi::BankManager& bank, long mask);
  void load_part(int index, rezi::ProgramSlot& prog, long mask);
  void get_cur_program_part(rezi::ProgramSlot& prog, long mask);
  void set_cur_program(const rezi::ProgramSlot& prog, long mask);
  using rezi::PresetStLdMgr::set_cur_program;

  // dst takes src's parts that mask does not exclude; its name and flags stay.
  void transfer(const rezi::ProgramSlot& src, rezi::ProgramSlot& dst, long mask);
  void stamp_author(rezi::ProgramSlot& prog);

protected:
  // Whole programs, names included, each stamped with the author.
  void do_load(rezi::BankManager& bank) override;
  void do_load(int index, rezi::ProgramSlot& prog) override { load_part(index, prog, 0); }
  void do_get_cur_program(rezi::ProgramSlot& prog) override { get_cur_program_part(prog, 0); }

private:
  int get_nbr_common(const rezi::BankManager& bank) const;

  FbtPresetCodec _codec;
  FbtPreset _preset;
  std::string _author = _default_author_0;
};
