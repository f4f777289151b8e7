/*
 * Carries sample reports from the audio thread to the oscillator views, and repairs from the user
 * back to the DSP. The report methods fill the ring and raise a flag; the slow timer's tick takes
 * the flag, drains the ring into the per-oscillator records, redraws, and may then open a prompt.
 * A located file is checked, given a key and sent through the processor link, so that link must be
 * connected before a repair can do anything.
 */
#include <SplProcGui.h>

#include <typeinfo>

#include <FBTessalyGui.h>
#include <GuiPane.h>
#include <GuiPaneOsc.h>
#include <OscSampleViewInterface.h>
#include "basic/fnc.h"
#include "direzi/TimerMultiClient.h"
#include "synquell/FBTessalyBkg.h"
#include "synquell/FBTessalyDsp.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"

bool SplProcGui::_still_there_flag = false;

SplProcGui::SplProcGui() : _report_fifo(NBR_REPORTS) {}

int SplProcGui::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  gui.use_timer_multi_client_slow().add_client(*this);
  for (int osc = 0; osc < NBR_OSC; ++osc) set_osc_view(osc, gui.use_gui_pane().use_pane_osc().use_osc_pane(osc));
  return 0;
}

// An index out of range is ignored. Only the view's address is kept, so the view must outlive the
// ticks.
void SplProcGui::set_osc_view(int osc, OscSampleViewInterface& view) {
  if (osc >= 0 && osc < NBR_OSC) _view_arr[osc] = &view;
}

// Reports (audio thread)

void SplProcGui::push_report(const Report& rep) {
  // The report goes in before the flag is raised: a tick that sees the flag then also sees the
  // report.
  _report_fifo.push(rep);
  _change_flag.store(true, std::memory_order_release);
}

void SplProcGui::do_report_osc_sample_status(int osc, long key, SplStatus status) {
  Report rep;
  rep._type = Report::Type_STATUS;
  rep._osc = osc;
  rep._key = key;
  rep._status = status;
  push_report(rep);
}

void SplProcGui::do_report_global_sample_status(int glob_status) {
  _global_status.store(glob_status, std::memory_order_relaxed);
  // No ring entry is made, since only the latest global status counts; the flag alone causes a
  // redraw.
  _change_flag.store(true, std::memory_order_release);
}

void SplProcGui::do_set_osc_sample(int osc, long key, const char* path_0) {
  Report rep;
  rep._type = Report::Type_SAMPLE;
  rep._osc = osc;
  rep._key = key;
  rep._path_flag = path_0 != nullptr;
  // The path is copied into the report, so the caller's text need not last until the tick.
  if (rep._path_flag) basic::strncpy_0(rep._path, path_0, NAME_LEN);
  push_report(rep);
}

// Main thread

void SplProcGui::apply_report(const Report& rep) {
  if (rep._osc < 0 || rep._osc >= NBR_OSC) return;
  OscRecord& rec = _osc_arr[rep._osc];
  if (rep._type == Report::Type_STATUS) {
    rec._key = rep._key;
    if (rep._status != rec._status) {
      rec._prev_status = rec._status;
      rec._status = rep._status;
      // Only a change from LOADING to FAILED asks for a prompt, even when both reports arrive in
      // one tick; MISSING to FAILED does not. The first oscillator to fail keeps the slot until
      // its prompt is done.
      if (_osc_to_prompt < 0 && rec._prev_status == SplStatus_LOADING && rec._status == SplStatus_FAILED) {
        _osc_to_prompt = rep._osc;
      }
    }
  } else if (rep._path_flag) {
    // A path changes the name alone; key and status follow with the status reports. A null path,
    // below, resets all three.
    basic::strncpy_0(rec._name, rep._path, NAME_LEN);
  } else {
    rec._key = 0;
    rec._status = SplStatus_MISSING;
    rec._name[0] = '\0';
  }
}

void SplProcGui::show_osc(int osc) {
  OscSampleViewInterface* view = _view_arr[osc];
  if (view == nullptr) return;
  const OscRecord& rec = _osc_arr[osc];
  view->set_osc_status(rec._status);
  view->set_osc_sample_filename(rec._name[0] != '\0' ? rec._name : nullptr);
}

int SplProcGui::send_message(direzi::MessageInterface&) {
  // The guard is tested first, so a tick that comes while a box is up leaves the change flag
  // raised for a later one. The flag is taken before the ring is drained: a report arriving during
  // the drain raises it again.
  if (_still_there_flag || !_change_flag.exchange(false, std::memory_order_acquire)) return 0;
  _still_there_flag = true;
  // Cleared also when locating a sample throws.
  struct Leave {
    ~Leave() { _still_there_flag = false; }
  } leave;
  while (_report_fifo.pop(_pop_rep)) apply_report(_pop_rep);
  // The views are brought up to date before the prompt, which holds this tick until it is
  // answered.
  for (int osc = 0; osc < NBR_OSC; ++osc) show_osc(osc);
  if (_osc_to_prompt >= 0) {
    const int osc = _osc_to_prompt;
    fix_sample_osc_user(osc);
    _osc_to_prompt = -1;
  }
  return 0;
}

void SplProcGui::fix_sample_osc_user(int osc) {
  if (osc < 0 || osc >= NBR_OSC) return;
  const std::string name =
      sys::FileOp::extract_filename(sys::FileOp::conv_path_port_to_sys(_osc_arr[osc]._name));
  const std::string text = "I cannot find the sample for oscillator #" + std::to_string(osc + 1) +
                           " :\nWould you like to locate it manually ?\n[ Sample name : " + name + " ]";
  // Answer 0 is the first button, Yes; any other answer leaves the sample as it is.
  if (sys::SimpleMessageBox().ask("Sample loading failed", text, sys::SimpleMessageBox::Type_YES_NO, 0) != 0) return;
  const std::string path = FBTessalyGui::select_sample_file();
  if (!path.empty()) fix_sample_osc(osc, path);
}

void SplProcGui::fix_sample_osc(int osc, const std::string& path) {
  if (osc < 0 || osc >= NBR_OSC || _gui_ptr == nullptr || _proc_ptr == nullptr) return;
  FBTessalyDsp& dsp = dynamic_cast<FBTessalyDsp&>(*_gui_ptr->get_dsp());
  auto* bkg = dynamic_cast<FBTessalyBkg*>(dsp.get_bkg());
  if (bkg == nullptr) throw std::bad_cast();

  // The oscillator's index is also the channel it asks for: 0 for the first, 1 for the second.
  int chn = osc;
  if (FBTessalyGui::check_sample_format(path.c_str(), chn) != 0) return;
  const std::string path_port = sys::FileOp::conv_path_sys_to_port(path);
  const long key = bkg->make_key(path_port.c_str(), chn);
  if (key < 0) {
    // The sample stays FAILED: nothing was sent.
    sys::SimpleMessageBox().ask("Error", "Too many sample files are in use to load\n" + path,
                                sys::SimpleMessageBox::Type_OK, 0);
    return;
  }
  OscRecord& rec = _osc_arr[osc];
  if (rec._status == SplStatus_FAILED) rec._status = SplStatus_MISSING;
  // The folder joins the search paths before the rescan is offered, so that the rescan can look
  // there.
  bkg->add_search_path(sys::FileOp::extract_pathname_port(path_port).c_str());
  _proc_ptr->set_sample(osc, key, path_port.c_str());
  prompt_for_full_rescan();
}

void SplProcGui::prompt_for_full_rescan() {
  const char* text_0 =
      "Now, do you want to rescan samples which\nwould have not been found using the directory\nyou just pointed ?";
  if (sys::SimpleMessageBox().ask("Rescan", text_0, sys::SimpleMessageBox::Type_YES_NO, 0) == 0) rescan_all_now();
}

void SplProcGui::rescan_all_now() {
  // A full rescan drops a pending prompt, as the sample concerned may now be found.
  _osc_to_prompt = -1;
  if (_proc_ptr != nullptr) _proc_ptr->rescan_all_bad_samples();
}
