#pragma once
// The oscillator picture layer (seven pictures "pl_08_00" to "pl_08_06"): pictures 0 to 3 show
// the oscillator balance and spread, 4 and 5 the noise gain and balance, 6 the sub-oscillator
// gain. The feeders put on the listeners of those knobs pass each new value on. A layer of four
// pictures (the standard edition's "pl_04") shows the balance and spread only.

#include "direzi/MiscMgrInterface.h"

namespace direzi {
class PicLayer;
}

class GuiPaneOscPlMgr {
public:
  static constexpr int NBR_PIC = 7;
  static constexpr int NBR_OSC_PIC = 4;

  virtual ~GuiPaneOscPlMgr() = default;

  // Centred balance without spread; draws nothing.
  void init(direzi::PicLayer& layer);

  // a: the balance from -1 to +1.
  void set_osc_bal(double a);
  void set_osc_spread(double s);
  void set_sub_gain(float gain);
  void set_noise_gain(double gain);
  void set_noise_bal(double bal);

  // Recompute and draw when a shown opacity changed.
  void update_osc_bal();
  void update_noise_bal();
  void update_disp();

private:
  void set_bal_terms(float a);

  direzi::PicLayer* _layer_ptr = nullptr;
  double _spread = 0;
  float _w1 = 0;
  float _u1 = 0;
  float _u2 = 0;
  float _w2 = 0;
  // Pictures 1, 3, 0 and 2.
  float _osc_alpha_arr[4] = {};
  float _osc_alpha_last_arr[4] = {};
  float _noise_bal = 0;
  float _noise_gain_x2 = 0;
  float _noise_alpha_arr[2] = {};  // pictures 4 and 5
  float _sub_alpha = 0;           // picture 6
};

// One knob's value to the picture-layer manager.
class GuiPaneOscPlFeeder : public direzi::MiscMgrInterface {
public:
  void init(GuiPaneOscPlMgr& pl_mgr) { _pl_mgr_ptr = &pl_mgr; }
  void misc_change_num_val(double val, int) override {
    if (_pl_mgr_ptr != nullptr) feed(*_pl_mgr_ptr, val);
  }
  void misc_spy_message_pre(const direzi::MessageInterface&) override {}
  void misc_spy_message_post(const direzi::MessageInterface&) override {}

protected:
  virtual void feed(GuiPaneOscPlMgr& pl_mgr, double val) = 0;

private:
  GuiPaneOscPlMgr* _pl_mgr_ptr = nullptr;
};

// "Osc Balance": 0..1 is the balance -1..+1.
class GuiPaneOscBalMgr : public GuiPaneOscPlFeeder {
protected:
  void feed(GuiPaneOscPlMgr& pl_mgr, double val) override { pl_mgr.set_osc_bal(double(float(2 * val - 1))); }
};

class GuiPaneOscSpreadMgr : public GuiPaneOscPlFeeder {
protected:
  void feed(GuiPaneOscPlMgr& pl_mgr, double val) override { pl_mgr.set_osc_spread(double(float(val))); }
};

class GuiPaneOscSubGainMgr : public GuiPaneOscPlFeeder {
protected:
  void feed(GuiPaneOscPlMgr& pl_mgr, double val) override { pl_mgr.set_sub_gain(float(val)); }
};

class GuiPaneOscNoiseGainMgr : public GuiPaneOscPlFeeder {
protected:
  void feed(GuiPaneOscPlMgr& pl_mgr, double val) override { pl_mgr.set_noise_gain(val); }
};

class GuiPaneOscNoiseBalMgr : public GuiPaneOscPlFeeder {
protected:
  void feed(GuiPaneOscPlMgr& pl_mgr, double val) override { pl_mgr.set_noise_bal(val); }
};
