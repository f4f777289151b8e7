/*
 * Moves the plug-in from its current program to a target in timed steps. start_interpolation takes
 * both end programs and asks the message handler for a timer; each notification comes back through
 * send_message, which turns the elapsed time into a factor and lets do_interpolation send one
 * mixed program to the host. _timer_id ties this together: it is -1 when no glide runs. init has
 * to come first, otherwise a start does nothing.
 */
#include "rezi/PresetGuiInterpolator.h"

#include <cmath>
#include <cstring>

#include "direzi/SetTimer.h"
#include "rezi/DspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PresetStLdMgr.h"
#include "sys/sys_mac/fnc.h"

namespace rezi {

ParamMorph get_param_morph(const NormalizedParamInterface& param) {
  if (!param.is_morphable()) return ParamMorph::KEEP;
  return param.get_range_type() != 0 ? ParamMorph::JUMP : ParamMorph::MIX;
}

PresetGuiInterpolator::~PresetGuiInterpolator() { stop_interpolation(); }

void PresetGuiInterpolator::init(DspInterface& dsp, HostGuiInterface& host, direzi::MessageHandlerInterface& msg_mgr) {
  _dsp = &dsp;
  _host = &host;
  _msg_mgr = &msg_mgr;
}

void PresetGuiInterpolator::start_interpolation(const ProgramSlot& target, float time_s) {
  stop_interpolation();
  if (_dsp == nullptr || _host == nullptr || _msg_mgr == nullptr) return;

  read_dsp_program(*_dsp, _start_prog);
  _target_prog = target;
  // The start program takes on the target's extra bytes and name, so this first send changes those
  // while its parameters stay as read from the DSP.
  copy_preset_data(_start_prog, _target_prog);
  _start_prog.set_name(_target_prog.get_name());
  _host->set_program(_start_prog, PRIORITY);

  _start_time = sys::get_time_stamp();
  int id = -1;
  direzi::SetTimer msg(*this, STEP_PERIOD, id);
  // The id is kept only when the handler accepts the timer; otherwise _timer_id stays -1 and no
  // steps follow.
  if (_msg_mgr->send_message(msg) == 0) {
    _duration = time_s;
    _timer_id = id;
  }
}

void PresetGuiInterpolator::stop_interpolation() {
  if (_timer_id < 0) return;
  direzi::ClearTimer msg(_timer_id);
  // Reset before the message goes out, so a notification arriving meanwhile is ignored by
  // send_message.
  _timer_id = -1;
  if (_msg_mgr != nullptr) _msg_mgr->send_message(msg);
}

double PresetGuiInterpolator::fade_position(double elapsed, double duration) {
  // Avoids a division by 0; such a glide reaches the target on its first tick.
  if (std::fabs(duration) < 1e-9) return 1;
  const double pos = elapsed / duration;
  if (!(pos <= 1)) return 1;  // also NaN
  return pos < 0 ? 0 : pos;
}

int PresetGuiInterpolator::send_message(direzi::MessageInterface& msg) {
  const auto* notify = direzi::msg_cast<direzi::Notify>(&msg);
  if (notify == nullptr || _timer_id < 0 || notify->get_id() != _timer_id) return 0;

  const double elapsed = notify->get_time_stamp() - _start_time;
  do_interpolation(_start_prog, _target_prog, float(fade_position(elapsed, _duration)));
  // Tested after the step, so the last program sent is the one at factor 1.
  if (elapsed >= _duration) stop_interpolation();
  return 0;
}

void PresetGuiInterpolator::copy_preset_data(ProgramSlot& dst, const ProgramSlot& src) {
  const long nbr = src.get_extra_byte_size();
  dst.set_extra_byte_size(nbr);
  if (nbr > 0) std::memcpy(dst.use_extra_byte_buf(), src.use_extra_byte_buf(), std::size_t(nbr));
}

void PresetGuiInterpolator::do_interpolation(const ProgramSlot& from, const ProgramSlot& to, float factor) {
  if (_dsp == nullptr || _host == nullptr) return;
  ProgramSlot step;
  // Read anew for each step: a non-morphable parameter changed during the glide keeps its new
  // value.
  read_dsp_program(*_dsp, step);
  // Only indices that the target, the start, the DSP and the slot all hold.
  int nbr = to.get_nbr_param();
  if (from.get_nbr_param() < nbr) nbr = from.get_nbr_param();
  if (_dsp->get_nbr_param() < nbr) nbr = _dsp->get_nbr_param();
  if (step.get_nbr_param() < nbr) nbr = step.get_nbr_param();
  for (int i = 0; i < nbr; ++i) {
    const ParamMorph how = get_param_morph(_dsp->get_param_ref(i));
    if (how == ParamMorph::JUMP) {
      step.set_param(i, to.get_param(i));
    } else if (how == ParamMorph::MIX) {
      const float a = from.get_param(i);
      // From 0.2 to 0.6 at factor 0.25 this gives 0.3.
      step.set_param(i, (to.get_param(i) - a) * factor + a);
    }
  }
  _host->set_program(step, PRIORITY);
}

}  // namespace rezi
