// The tempo text box's listener over a product's own window and part types: a finished edit
// moves the tempo control as a user edit; a text that does not scan to a finite number puts the
// current tempo back; other events and a listener without a control do nothing.

#include <gtest/gtest.h>

#include <vector>

#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/ParamTempo.h"
#include "rezi/TempoTextBoxListener.h"
#include "rezi/TimeUnit.h"

namespace {

struct ToyGui {};

struct ToyPart {
  void set_gui(ToyGui& gui) { gui_ptr = &gui; }
  ToyGui* gui_ptr = nullptr;
};

// Records the user edits the control hands to its listener; there is no host to ask.
struct RecordingListener : rezi::ListenerBase {
  bool can_num_val_be_changed(int) override { return true; }
  bool reserve_num_val(int) override { return true; }
  void release_num_val(int) override {}
  struct Edit {
    double val;
    int priority;
  };
  double change_num_val_user(double val, int priority) override {
    edits.push_back({val, priority});
    return val;
  }
  std::vector<Edit> edits;
};

struct Rig {
  Rig() {
    param.init(120, 0, tu);
    spin_listener.associate_param(0, param);
    spin.set_listener(&spin_listener);
    tb_listener.set_ci(tb);
    tb.set_listener(&tb_listener);
  }
  rezi::TimeUnit tu;
  rezi::ParamTempo param{"%.3f"};
  direzi::Spin spin;
  RecordingListener spin_listener;
  direzi::TextBox tb;
  rezi::TempoTextBoxListener<ToyGui, ToyPart> tb_listener;
  ToyGui gui;
};

TEST(TempoTextBoxListener, FinishedEditsMoveTheControl) {
  Rig r;
  r.tb_listener.init(r.spin, r.gui);
  EXPECT_EQ(r.tb_listener.gui_ptr, &r.gui);
  const struct {
    const char* typed;
    double norm;
  } cases[] = {{"150", 0.5}, {"300", 1.0}, {"20", 0.0}, {" 96 bpm", 0.2}, {"fast", 1.0 / 3}, {"", 1.0 / 3},
               {"nan", 1.0 / 3}, {"inf", 1.0 / 3}, {"-INF", 1.0 / 3}, {"infinity", 1.0 / 3}};
  for (const auto& c : cases) {
    r.spin_listener.edits.clear();
    r.tb.set_text(c.typed);
    r.tb.send_custom_event(2, nullptr);
    ASSERT_EQ(r.spin_listener.edits.size(), 1u) << c.typed;
    EXPECT_NEAR(r.spin_listener.edits[0].val, c.norm, 1e-6) << c.typed;
    EXPECT_EQ(r.spin_listener.edits[0].priority, 200) << c.typed;
  }
}

TEST(TempoTextBoxListener, OtherEventsAndNoControlDoNothing) {
  Rig r;
  r.tb.set_text("150");
  r.tb.send_custom_event(2, nullptr);  // no control yet
  EXPECT_TRUE(r.spin_listener.edits.empty());
  r.tb_listener.init(r.spin, r.gui);
  for (long type : {0L, 1L, 3L}) {
    r.tb.send_custom_event(type, nullptr);
  }
  EXPECT_TRUE(r.spin_listener.edits.empty());
}

}  // namespace
