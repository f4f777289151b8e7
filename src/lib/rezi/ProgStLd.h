#pragma once
// The exchangeable way an editor moves programs between a bank, the DSP object and the host:
// store into a bank slot, load from one, read or set the current program, and cross-fade from
// one program to another. do_interpolate decides how two programs are mixed; ProgStLdDefault
// mixes the morphable parameters linearly. GUI thread only.
//
// The three references must have been set before any other operation is used.

#include "rezi/ProgramSlot.h"

namespace rezi {

class BankManager;
class DspInterface;
class HostGuiInterface;

class ProgStLdInterface {
public:
  // Priority of the programs sent by interpolate.
  static constexpr int PRIORITY = 140;

  ProgStLdInterface() = default;
  ProgStLdInterface(const ProgStLdInterface&) = delete;
  ProgStLdInterface& operator=(const ProgStLdInterface&) = delete;
  virtual ~ProgStLdInterface() = default;

  void set_bank_man(BankManager& bank) { _bank = &bank; }
  void set_host(HostGuiInterface& host) { _host = &host; }
  void set_dsp(DspInterface& dsp) { _dsp = &dsp; }
  BankManager* use_bank_man() { return _bank; }
  const BankManager* use_bank_man() const { return _bank; }
  DspInterface* use_dsp() const { return _dsp; }

  // The slot becomes program index of the bank; the whole bank then goes to the DSP.
  void store(int index, const ProgramSlot& slot);
  void load(int index, ProgramSlot& slot) const;
  void get_cur_program(ProgramSlot& slot) const;
  void set_cur_program(const ProgramSlot& slot);
  // A fresh slot named after to, mixed by do_interpolate, sent to plug-in and host at 140. The
  // slot is kept from call to call, so that the ticks of a fade allocate nothing once the first
  // has grown its storage.
  void interpolate(const ProgramSlot& from, const ProgramSlot& to, double position);

  // out gets the mix of from and to at position (0: from, 1: to; not clamped).
  virtual void do_interpolate(ProgramSlot& out, const ProgramSlot& from, const ProgramSlot& to, double position) = 0;

private:
  BankManager* _bank = nullptr;
  HostGuiInterface* _host = nullptr;
  DspInterface* _dsp = nullptr;
  ProgramSlot _mix;
};

// out takes as many parameters as to. A morphable continuous parameter goes from + (to - from)
// × position (in double precision), a morphable stepped or listed one jumps to to's value, one
// that is not morphable keeps out's value. An index that from or the DSP does not hold takes
// to's value. out's extra bytes become a copy of to's; its name is left alone.
class ProgStLdDefault : public ProgStLdInterface {
public:
  void do_interpolate(ProgramSlot& out, const ProgramSlot& from, const ProgramSlot& to, double position) override;
};

}  // namespace rezi
