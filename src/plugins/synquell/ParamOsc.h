#pragma once
// The parameters of one sample oscillator: transpositions of its master and slave parts, sync
// position and speed, pitch and speed links, automatic gain, sync style, playback mode and loop.

#include "synquell/FbtParamBases.h"

// Coarse transposition in semitones, -36..36; the role text ("Master", "Slave") names the part.
class ParamOscTranspCoarse : public FbtLawParam<ParamOscBase, FbtTranspCoarseLaw> {
public:
  ParamOscTranspCoarse(int osc_nbr, const char* role_0);

protected:
  void do_get_name(char* txt, long len) const override;

private:
  char _role[32];
};

// Fine transposition, -1..1 semitone, shown in cents.
class ParamOscTranspFine : public FbtLawParam<ParamOscBase, FbtTranspFineLaw<true>> {
public:
  ParamOscTranspFine(int osc_nbr, const char* role_0);

protected:
  void do_get_name(char* txt, long len) const override;

private:
  char _role[32];
};

class ParamOscSyncPos : public ParamOscPercentBase<0, 1> {
public:
  explicit ParamOscSyncPos(int osc_nbr) : ParamOscPercentBase<0, 1>(osc_nbr) {}

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
};

// Sync speed, -4..4 on a bipolar exponential curve of base 256.
class ParamOscSyncPosSpeed : public ParamOscBase {
public:
  explicit ParamOscSyncPosSpeed(int osc_nbr) : ParamOscBase(osc_nbr) {}
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

class ParamOscLinkP2Pr : public ParamOscPercentBase<-1, 1> {
public:
  explicit ParamOscLinkP2Pr(int osc_nbr) : ParamOscPercentBase<-1, 1>(osc_nbr) {}

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
};

class ParamOscLinkP2Spsl : public ParamOscPercentBase<0, 2> {
public:
  explicit ParamOscLinkP2Spsl(int osc_nbr) : ParamOscPercentBase<0, 2>(osc_nbr) {}

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
};

class ParamOscAutoGain : public ParamOscPercentBase<0, 1> {
public:
  explicit ParamOscAutoGain(int osc_nbr) : ParamOscPercentBase<0, 1>(osc_nbr) {}

protected:
  void do_get_name(char* txt, long len) const override;
  void do_print_val(char* txt, long len, double real) const override;
};

// An oscillator parameter whose real value is an index into a table of two names.
class ParamOscEnumBase : public FbtParamEnum<ParamOscBase, 2> {
public:
  ParamOscEnumBase(int osc_nbr, const char* const* name_arr, const char* tail_0)
      : FbtParamEnum(name_arr, osc_nbr), _tail_0(tail_0) {}

protected:
  void do_get_name(char* txt, long len) const override { FbtParamTxt::copy(txt, len, _tail_0); }

private:
  const char* _tail_0;
};

class ParamOscSyncStyle : public ParamOscEnumBase {
public:
  enum Mode { FADE = 0, STEP, NBR_ELT };
  static const char* const _mode_name_0[NBR_ELT];
  explicit ParamOscSyncStyle(int osc_nbr) : ParamOscEnumBase(osc_nbr, _mode_name_0, "Sync Style") {}
};

class ParamOscPbkMode : public ParamOscEnumBase {
public:
  enum Mode { NORMAL = 0, SYNC, NBR_ELT };
  static const char* const _mode_name_0[NBR_ELT];
  explicit ParamOscPbkMode(int osc_nbr) : ParamOscEnumBase(osc_nbr, _mode_name_0, "Playback mode") {}
};

class ParamOscLoop : public ParamOscEnumBase {
public:
  static const char* const _mode_name_0[2];
  explicit ParamOscLoop(int osc_nbr) : ParamOscEnumBase(osc_nbr, _mode_name_0, "Loop") {}
};
