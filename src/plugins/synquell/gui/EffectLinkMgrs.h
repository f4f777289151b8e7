#pragma once
// Misc managers of the effect pane's link and routing flip-flops: they pass the link state to
// the bands (which grey the knobs that follow band 0) and refresh the bands and the routing
// display after every message a routing flip-flop handles.

#include <GuiPart.h>
#include "direzi/MiscMgrInterface.h"

class GuiPaneEffect;

class EffectPaneMiscMgrBase : public direzi::MiscMgrInterface, public GuiPart {
public:
  void init(FBTessalyGui& gui) { _gui_ptr = &gui; }
  void misc_change_num_val(double, int) override {}
  void misc_spy_message_pre(const direzi::MessageInterface&) override {}
  void misc_spy_message_post(const direzi::MessageInterface&) override {}

  // From 0.5, and for a value that is not a number.
  static bool is_linked(double val) { return !(val < 0.5); }

protected:
  // Null before init.
  GuiPaneEffect* use_pane_effect() const;
};

class DelayLinkMgr : public EffectPaneMiscMgrBase {
public:
  void misc_change_num_val(double val, int priority) override;
};

class FreqLinkMgr : public EffectPaneMiscMgrBase {
public:
  void misc_change_num_val(double val, int priority) override;
};

class BandPathMgr : public EffectPaneMiscMgrBase {
public:
  void misc_spy_message_post(const direzi::MessageInterface& msg) override;
};
