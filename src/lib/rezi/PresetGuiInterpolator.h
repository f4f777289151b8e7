#pragma once

#include "direzi/MessageHandlerInterface.h"
#include "rezi/ProgramSlot.h"

namespace rezi {

class DspInterface;
class HostGuiInterface;
class NormalizedParamInterface;

// How a parameter goes from one program to another: not at all (it is not morphable), in one
// jump to the target (a stepped or listed parameter) or on the line between the two.
enum class ParamMorph { KEEP, JUMP, MIX };
ParamMorph get_param_morph(const NormalizedParamInterface& param);

// Glides from the sounding program to a target program on a 0.1 s GUI timer: each step sends
// a whole program, continuous morphable parameters on the line between start and target,
// stepped ones at the target, non-morphable ones at the DSP's value, through the GUI host
// bridge with priority 140. The target's name and extra bytes go out at once. GUI thread only.
class PresetGuiInterpolator : public direzi::MessageHandlerInterface {
public:
  static constexpr int PRIORITY = 140;
  static constexpr float STEP_PERIOD = 0.1f;

  PresetGuiInterpolator() = default;
  PresetGuiInterpolator(const PresetGuiInterpolator&) = delete;
  PresetGuiInterpolator& operator=(const PresetGuiInterpolator&) = delete;
  // Stops a glide still running, so that no timer is left pointing at a dead object.
  ~PresetGuiInterpolator() override;

  void init(DspInterface& dsp, HostGuiInterface& host, direzi::MessageHandlerInterface& msg_mgr);

  void start_interpolation(const ProgramSlot& target, float time_s);
  void stop_interpolation();
  bool is_interpolating() const { return _timer_id >= 0; }

  // Timer notifications; always 0.
  int send_message(direzi::MessageInterface& msg) override;

  // Where a glide of duration seconds stands after elapsed seconds: elapsed / duration within
  // 0 .. 1, the end for a duration of (about) 0.
  static double fade_position(double elapsed, double duration);
  static void copy_preset_data(ProgramSlot& dst, const ProgramSlot& src);
  void do_interpolation(const ProgramSlot& from, const ProgramSlot& to, float factor);

private:
  int _timer_id = -1;
  double _start_time = 0;
  double _duration = 0;
  ProgramSlot _start_prog;
  ProgramSlot _target_prog;
  direzi::MessageHandlerInterface* _msg_mgr = nullptr;
  DspInterface* _dsp = nullptr;
  HostGuiInterface* _host = nullptr;
};

}  // namespace rezi
