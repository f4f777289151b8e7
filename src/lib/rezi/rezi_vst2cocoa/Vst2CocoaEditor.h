#pragma once

#include <atomic>

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/ObjcRuntime.h"
#include "platform/vst2/AudioEffect.h"

namespace direzi {
class WindowCocoa;
}

namespace rezi {

class GuiInterface;

// The VST 2 editor: shows the product's GUI object in the view the host gives when it opens the
// editor, answers the host's size question, runs a 1/60 s idle timer while open and hands the
// tempo changes of the audio thread to the GUI on the main thread.
//
// The toolkit window is made here (100 x 100) and handed to the GUI, which owns it from then on.
// Everything runs on the main thread except request_tempo_refresh (audio thread).
class Vst2CocoaEditor : public AEffEditor {
public:
  static constexpr double TIMER_INTERVAL = 1.0 / 60;
  static constexpr int INITIAL_SIZE = 100;

  // Registers itself as the effect's editor (the effect owns it and has the editor flag).
  Vst2CocoaEditor(AudioEffect* effect, GuiInterface& gui);
  ~Vst2CocoaEditor() override;
  Vst2CocoaEditor(const Vst2CocoaEditor&) = delete;
  Vst2CocoaEditor& operator=(const Vst2CocoaEditor&) = delete;

  // The GUI's current size where the host can resize plug-in windows, else its largest one.
  bool getRect(ERect** rect) override;
  // False, with nothing left running, when the GUI cannot open.
  bool open(void* ptr) override;
  void close() override;
  void idle() override;

  static void idle_proc(EventLoopTimerRef timer, void* user_data);
  void request_tempo_refresh(double tempo) { _pending_tempo.store(tempo, std::memory_order_relaxed); }
  direzi::WindowCocoa* get_win() const { return _win; }
  bool is_timer_installed() const { return _timer != nullptr; }

private:
  void apply_pending_tempo();
  void remove_timer();

  GuiInterface& _gui;
  direzi::WindowCocoa* _win = nullptr;  // owned by the GUI
  ERect _rect{};
  std::atomic<double> _pending_tempo{0.0};  // 0: none waits; the last one wins
  EventLoopTimerRef _timer = nullptr;
};

// The bundle's Cocoa class "Vst2CocoaEditorObj" (initWithEditor:, fire: the editor's idle),
// registered once per process; the editor drives its idle through its event-loop timer and
// makes no instance of it.
Class vst2_cocoa_editor_obj_class();

}  // namespace rezi
