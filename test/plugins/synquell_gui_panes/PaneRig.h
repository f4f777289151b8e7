#pragma once
// The instrument's 1216 parameters (the DSP object with its parameters made, not initialised),
// one meta-control per index and a host bridge that applies every user edit to the parameter.
// Controls are bound to parameters with bind().

#include "../../lib/rezi/EditorTestSupport.h"
#include "../../lib/rezi/test_product/PlainMainParamMgr.h"
#include "direzi/ControlInterface.h"
#include "direzi/Knob.h"
#include "direzi/PicLayer.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include "synquell/FBTessalyDsp.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace panes_test {

// The editor tests' bridge, applying each edit to the instrument's parameter; indices in held
// refuse changes below priority 200.
class Bridge : public zolt::test::Bridge {
public:
  bool is_param_free(int index, int priority) override { return priority >= 200 || held.count(index) == 0; }
  bool reserve_param(int index, int priority) override { return is_param_free(index, priority); }
  void release_param(int, int) override {}
  bool set_param(int index, float v, int priority) override {
    sent.push_back({index, v, priority});
    dsp->get_param_ref(index).set_val_norm(v);
    return true;
  }

  FBTessalyDsp* dsp = nullptr;
  std::set<int> held;
};

struct Rig {
  FBTessalyDsp dsp;
  Bridge bridge;
  rezi::MetaControlList mcl;

  Rig() {
    EXPECT_EQ(dsp.init_parameters(false), 0);
    bridge.dsp = &dsp;
    mcl.resize(std::uint64_t(dsp.get_nbr_param()));
  }

  rezi::NormalizedParamInterface& param(int index) { return dsp.get_param_ref(index); }

  void bind(int index, direzi::ControlInterface& ctrl, rezi::ListenerBase& listener) {
    listener.set_host(bridge);
    listener.set_meta_list(mcl);
    listener.associate_param(index, param(index));
    mcl[std::uint64_t(index)].connect(ctrl, listener);
  }

  double val(int index) { return mcl[std::uint64_t(index)].use_control()->get_val(); }
};

// A knob that keeps the transparency it was last drawn with.
class SpyKnob : public direzi::Knob {
public:
  void set_transparency(float t) override {
    Knob::set_transparency(t);
    transparency = t;
  }
  void refresh_display() override {
    Knob::refresh_display();
    ++refresh_nbr;
  }
  void set_notch_list(const std::vector<double>& arr) override {
    Knob::set_notch_list(arr);
    notch_ptr = &arr;
  }
  void remove_notch_list() override {
    Knob::remove_notch_list();
    notch_ptr = nullptr;
  }
  float transparency = 1.0f;
  int refresh_nbr = 0;
  const std::vector<double>* notch_ptr = nullptr;
};

// A picture layer of n empty pictures that counts its redraws.
class SpyLayer : public direzi::PicLayer {
public:
  explicit SpyLayer(int n) {
    for (int i = 0; i < n; ++i) add_pic(direzi::Picture(), 0.0f);
  }
  void refresh_display() override {
    PicLayer::refresh_display();
    ++refresh_nbr;
  }
  std::vector<float> alphas() const {
    std::vector<float> a;
    for (int i = 0; i < get_nbr_pic(); ++i) a.push_back(get_alpha(i));
    return a;
  }
  int refresh_nbr = 0;
};

// A main-parameter editor that only keeps its boxes.
using BoxEditor = PlainMainParamMgr;

}  // namespace panes_test
