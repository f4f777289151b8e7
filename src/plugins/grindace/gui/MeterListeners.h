#pragma once
// The editor's meter, LED and switch listeners: level meters that follow the engine's detectors
// on each refresh tick, the input-level LED ladder, the spectrum switches of the main display,
// the "High Quality" menu entry and the background click that deselects the current editor.

#include "direzi/DefaultEventListener.h"
#include "direzi/MenuItem.h"
#include "rezi/HPListenerBase.h"

class GrindacCtrl;
class GrindaceDsp;
class LevelDetector;

namespace rezi {
class MasterMgr;
}  // namespace rezi

// What the three meter listeners share: a detector's level in decibels mapped to 0..1 by the
// derived class, set on the widget (priority 2) when it moved by more than the minimum step.
class ListenerVuBase : public direzi::DefaultEventListener {
public:
  static constexpr int PRIORITY = 2;

  void set_detector(const LevelDetector& detector) { _detector = &detector; }
  void set_precision(float p);
  void refresh_val();
  void send_custom_event(long, void*) override { refresh_val(); }
  float get_min_change() const { return _min_change; }

protected:
  virtual double map_db(double db) const = 0;

private:
  const LevelDetector* _detector = nullptr;
  float _last_val = -1.0f;
  float _min_change = 1.0f / 120;
};

// Level: -47 dB at 0, +13 dB at 1.
class ListenerVuMeter : public ListenerVuBase {
protected:
  double map_db(double db) const override { return (2 * db + 94) / 120; }
};

// Dynamics gain: -54 dB at 0, unity at 0.5, +54 dB at 1.
class ListenerVuDyn : public ListenerVuBase {
protected:
  double map_db(double db) const override { return db / 108 + 0.5; }
};

// Limiter gain: no limiting at 0, -10 dB at 1.
class ListenerVuLim : public ListenerVuBase {
protected:
  double map_db(double db) const override { return db / -10; }
};

// One LED of the input ladder: the input level between lo and hi ramps it from 0 to 1.
class ListenerThreshold : public direzi::DefaultEventListener {
public:
  static constexpr int PRIORITY = 200;

  void init(const LevelDetector& detector, float lo, float hi);
  // Until the next init, ticks change nothing.
  void restore();
  void refresh_led_state();
  void send_custom_event(long code, void*) override {
    if (code == 0) refresh_led_state();
  }

private:
  const LevelDetector* _detector = nullptr;
  float _lo = 0;
  float _hi = 0;
  float _scale = 0;
  float _last_val = 0;
};

// A spectrum switch: its hidden parameter's value (at least 0.5: on) shows or hides the main
// display's input or output spectrum.
class ListenerFftDisplay : public rezi::HPListenerBase {
public:
  enum FftType : int { FftType_INVALID = -1, FftType_IN = 0, FftType_OUT = 1 };

  void init(GrindacCtrl& ctrl, FftType type) {
    _ctrl = &ctrl;
    _fft_type = type;
  }
  void restore() { _ctrl = nullptr; }
  double change_num_val(double val, int priority) override;

private:
  GrindacCtrl* _ctrl = nullptr;
  FftType _fft_type = FftType_INVALID;
};

// "High Quality": toggles the engine's oversampling and its item's check mark.
class ListenerOversample : public direzi::MenuListenerInterface {
public:
  void init(GrindaceDsp& dsp) { _dsp = &dsp; }
  void restore() { _dsp = nullptr; }
  int do_act() override;

private:
  GrindaceDsp* _dsp = nullptr;
};

// A click on the window's background closes the current parameter editor.
class ListenerDeselect : public direzi::DefaultEventListener {
public:
  void set_master_mgr(rezi::MasterMgr& mgr) { _master_mgr = &mgr; }
  void send_custom_event(long code, void*) override;

private:
  rezi::MasterMgr* _master_mgr = nullptr;
};
