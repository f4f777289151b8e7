// One 1/30 s tick of the instrument's editor while it shows a playing instrument: the fast
// timer's clients (keyboard ring and key LEDs, meters), the clip LED's poll and the scope's
// refresh on the selected parameter. The audio between ticks is rendered outside the timing.

#include <benchmark/benchmark.h>

#include "../../../test/plugins/synquell/gui/GuiRig.h"
#include "direzi/SetTimer.h"
#include "direzi/TimerMultiClient.h"
#include "synquell/Effect.h"
#include "synquell/FullFbtParamBase.h"

namespace {

void BM_EditorFastTick(benchmark::State& state) {
  guitest::GuiRig rig;
  if (!rig.ok) {
    state.SkipWithError("the editor could not be built");
    return;
  }
  FBTessalyGuiData& d = rig.data();
  rig.dsp.use_effect().activate_signal_detection(true);
  rig.dsp.use_effect().use_clip_detector().activate_detection(true);
  rig.dsp.set_gui_kbd_mgr(&d._gui_effect.use_kbd_mgr());
  const int cutoff = 652 + 15;
  FullFbtParamBase* param = rig.dsp.get_fbt_param(&rig.dsp.get_param_ref(cutoff));
  rig.dsp.get_param_ref(cutoff + 2).set_val_norm(1.0f);
  d._oscillo_mgr.select(param);
  for (int n : {48, 55, 60, 64}) rig.dsp.do_send_midi_note_on(0, n, float(n), 0, 1.2f, true);
  direzi::Notify tick(0, 0);
  GuiMaster& master = d._gui_master;
  int b = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.render(6);  // a tick's worth of audio at 44.1 kHz
    if (++b % 30 == 0) rig.dsp.do_send_midi_note_on(0, 40 + b % 40, float(40 + b % 40), 0, 1.0f, true);
    state.ResumeTiming();
    d._timer_multi_client_fast.send_message(tick);
    master.use_vu_meter(0).send_custom_event(0, nullptr);
    master.use_vu_meter(1).send_custom_event(0, nullptr);
    master.use_clip_led().send_custom_event(2, nullptr);
    d._oscillo_mgr.send_message(tick);
  }
  d._oscillo_mgr.unselect(param);
  rig.dsp.set_gui_kbd_mgr(nullptr);
}

BENCHMARK(BM_EditorFastTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
