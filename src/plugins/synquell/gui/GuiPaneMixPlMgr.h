#pragma once
// The mix picture layer: one picture per cell of the 4 x 4 mix matrix ("pl_07_<bus>_<band>",
// layer index 4 x bus + band), each as opaque as its cell's normalised value.

#include "direzi/MiscMgrInterface.h"

namespace direzi {
class PicLayer;
}

class GuiPaneMixPlMgr {
public:
  static constexpr int NBR_BUS = 4;
  static constexpr int NBR_BAND = 4;
  static constexpr int BUS_SUB = 2;
  static constexpr int BUS_RM = 3;

  virtual ~GuiPaneMixPlMgr() = default;

  void init(direzi::PicLayer& layer) { _pic_layer_ptr = &layer; }
  void update_disp();

  // Each stores one picture's opacity and redraws the layer.
  void set_mix(int index, float alpha);
  void set_sgo_mix(int bus, int band, float alpha) { set_mix(band + NBR_BAND * bus, alpha); }
  void set_sub_mix(int band, float alpha) { set_mix(NBR_BAND * BUS_SUB + band, alpha); }
  void set_rm_mix(int band, float alpha) { set_mix(NBR_BAND * BUS_RM + band, alpha); }

private:
  direzi::PicLayer* _pic_layer_ptr = nullptr;
};

// One matrix knob's value to its cell picture.
class GuiPaneMixMiscMgr : public direzi::MiscMgrInterface {
public:
  void init(GuiPaneMixPlMgr& pl_mgr, int index) {
    _pl_mgr_ptr = &pl_mgr;
    _index = index;
  }
  void misc_change_num_val(double val, int) override {
    if (_pl_mgr_ptr != nullptr) _pl_mgr_ptr->set_mix(_index, float(val));
  }
  void misc_spy_message_pre(const direzi::MessageInterface&) override {}
  void misc_spy_message_post(const direzi::MessageInterface&) override {}

private:
  GuiPaneMixPlMgr* _pl_mgr_ptr = nullptr;
  int _index = -1;
};
