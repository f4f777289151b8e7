#pragma once
// The Tess manager on a DSP of the instrument's 1216 host parameters: a plain 0 .. 1 law
// everywhere except the LFO periods of the modulated parameters the Tess modes touch (1/64 to
// 256 beats) and a few stepped indices; a recording host applies the changes; a morpher stub
// keeps the last target and time; live key LEDs and a bank of 12 programs.

#include <cstdio>
#include <memory>

#include "../../lib/rezi/RecordingHost.h"
#include "../../lib/rezi/TessStubs.h"
#include "../../lib/rezi/mod/StubDsp.h"
#include "basic/fnc.h"
#include "rezi/BankManager.h"
#include "rezi/PMorpher.h"
#include "rezi/ParamLfo.h"
#include "rezi/PresetStLdMgr.h"
#include "rezi/TessLedMgr.h"
#include "synquell/FbtTessAlgoMgr.h"

class TessTestParam : public rezi::NormalizedParamInterface {
public:
  TessTestParam(bool period_flag, int range_type) : _period_flag(period_flag), _range_type(range_type) {}
  void get_name(char* txt, long len) const override { basic::strncpy_0(txt, "P", len); }
  void get_unit(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  int get_range_type() const override { return _range_type; }
  double denormalize_val(float n) const override {
    return _period_flag ? rezi::ParamLfoPerLaw::conv_n_to_d(n) : double(n);
  }
  float normalize_val(double d) const override {
    return _period_flag ? rezi::ParamLfoPerLaw::conv_d_to_n(d) : float(d);
  }

protected:
  void do_print_val(char* txt, long len, double d) const override { std::snprintf(txt, std::size_t(len), "%g", d); }
  double do_scan_val(const char*, bool& ok) const override {
    ok = false;
    return 0;
  }

private:
  bool _period_flag;
  int _range_type;
};

class TessTestDsp : public rezi::test::StubDsp {
public:
  static constexpr int NBR = 1216;
  // Indices whose parameter is stepped (range type 1).
  static bool is_stepped(int i) { return i == 0 || i == 85 || i == 404 || i == 405 || i == 649 || i == 666; }
  // The LFO periods of the modulated parameters that the LFO modifiers and key 10 of the
  // multi-parameter control use.
  static bool is_period(int i) {
    for (int b : {390, 234, 667, 808, 949, 1090, 29, 145, 263, 362, 518, 532, 546, 560, 574, 588, 602, 616, 779, 920,
                  1061, 1202}) {
      if (i == b + 1) return true;
    }
    return i >= 407 && i <= 617 && (i - 407) % 14 == 0;
  }

  TessTestDsp() {
    for (int i = 0; i < NBR; ++i) {
      auto* p = new TessTestParam(is_period(i), is_stepped(i) ? 1 : 0);
      register_param(ParamSPtr(p), i);
      p->init(is_period(i) ? 1.0 : 0.5, i);
    }
  }
  rezi::HostDspInterface* get_host() const override { return _host; }
  void set_host(rezi::HostDspInterface& host) override { _host = &host; }

  float norm(int i) const { return use_param(i).get_val_norm(); }
  double real(int i) const { return use_param(i).get_val(); }
  void set_real(int i, double d) { use_param(i).set_val_norm(use_param(i).normalize_val(d)); }

private:
  rezi::HostDspInterface* _host = nullptr;
};

using TessMorpherStub = rezi::test::MorpherStub;
using TessCheckerStub = rezi::test::CheckerStub;

// Everything linked and initialised; the keyboard on at base key 60, all channels.
struct TessRig {
  TessTestDsp dsp;
  zolt::test::RecordingHost host;
  TessMorpherStub morpher;
  TessCheckerStub checker;
  rezi::BankManager bank;
  rezi::TessLedMgr<12> leds;
  std::unique_ptr<FbtTessAlgoMgr> mgr{new FbtTessAlgoMgr};

  TessRig() {
    host.dsp = &dsp;
    dsp.set_host(host);
    bank.set_nbr_prog(12);
    for (int p = 0; p < 12; ++p) {
      bank[p].set_nbr_param(TessTestDsp::NBR);
      for (int i = 0; i < TessTestDsp::NBR; ++i) bank[p].set_param(i, float(p) / 12);
    }
    leds.init();
    leds.set_sample_freq(48000);
    leds.activate(true);
    mgr->set_preset_consistency(&checker);
    mgr->init(dsp, morpher, bank, leds);
    mgr->do_set_base_key(60);
    mgr->do_set_activity(true);
  }

  int note_on(int note, int velo = 64, int chn = 0) {
    return mgr->do_send_midi_note_on(chn, note, 0, 0, float(velo) / 64, true);
  }
  int note_off(int note, int chn = 0) { return mgr->do_send_midi_note_off(chn, note, 0); }
  int wheel(int val, int chn = 0) { return mgr->do_send_midi_cc(chn, 1, val); }
  // The key of the active octave.
  int key_on(int key, int velo = 64) { return note_on(60 + key, velo); }
  int key_off(int key) { return note_off(60 + key); }
};
