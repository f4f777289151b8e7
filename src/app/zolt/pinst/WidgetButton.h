// The push button of the scripts, drawn from ".off.png" (normal), ".on.png" (pressed) and
// ".over.png" (pointer over); a press and release inside signals the engine once, on release.
#pragma once

#include "zolt/pinst/PrimButton.h"
#include "zolt/pinst/WidgetClickPicture.h"

namespace zolt::pinst {

class WidgetButton : public WidgetClickPicture<PrimButton> {
public:
  void dress(const std::string& path);

  void req_rollover_begin(Event& event) override;
  void req_rollover_end(Event& event) override;
  void req_gesture_entered(Event& event) override;
  void req_gesture_exited(Event& event) override;
  void req_gesture_signal(Event& event) override;

private:
  void set_state(PrimButton::State state);
};

// The two-state toggle of the scripts, drawn from ".on.png", ".on.over.png", ".off.png" and
// ".off.over.png". A click toggles it and signals the engine; while pressed inside it shows the
// state a release would give. set changes it without a signal.
class WidgetFlipFlop : public WidgetClickPicture<PrimFlipFlop> {
public:
  void dress(const std::string& path);
  void set(bool on_flag);
  bool is_on() const { return _on_flag; }

  void req_rollover_begin(Event& event) override;
  void req_rollover_end(Event& event) override;
  void req_gesture_entered(Event& event) override;
  void req_gesture_exited(Event& event) override;
  void req_gesture_signal(Event& event) override;

private:
  void show_on(bool on_flag);

  bool _on_flag = false;
};

}  // namespace zolt::pinst
