#pragma once
// The editor's side of the sample status. The DSP sample manager reports, on the audio thread,
// each oscillator's sample status, the path it was given and a global status; each report goes
// whole into a lock-free ring, so the main thread never reads a half-written name. On every tick
// of the slow timer the main thread applies the reports in order, shows each oscillator's status
// and file name, and, when a sample that was loading failed, offers to locate it by hand.

#include <atomic>
#include <cstdint>
#include <string>

#include <GuiPart.h>
#include "basic/LockFreeRingFifo.h"
#include "direzi/MessageHandlerInterface.h"
#include "synquell/SplDspInterfaces.h"

class OscSampleViewInterface;

class SplProcGui : public GuiPart, public SplProcGuiInterface, public direzi::MessageHandlerInterface {
public:
  static constexpr int NBR_OSC = 2;
  static constexpr int NAME_LEN = 1024;
  // Room for the reports of several ticks; a report that finds the ring full is lost.
  static constexpr int NBR_REPORTS = 64;

  // What the main thread knows of an oscillator's sample.
  class OscRecord {
  public:
    std::int64_t _key = 0;
    SplStatus _status = SplStatus_MISSING;
    SplStatus _prev_status = SplStatus_MISSING;
    char _name[NAME_LEN] = {};  // the path last given, portable form
  };

  SplProcGui();
  ~SplProcGui() override = default;

  // Records the window object and joins its slow timer.
  int init(FBTessalyGui& gui);
  // Where each oscillator's status and name are shown.
  void set_osc_view(int osc, OscSampleViewInterface& view);

  // The display update, on every tick of the slow timer; 0.
  int send_message(direzi::MessageInterface& msg) override;

  void fix_sample_osc_user(int osc);
  void fix_sample_osc(int osc, const std::string& path);
  void prompt_for_full_rescan();
  void rescan_all_now();

  // Main thread, as of the last tick.
  const OscRecord& use_osc_record(int osc) const { return _osc_arr[osc]; }
  int get_global_status() const { return _global_status.load(std::memory_order_relaxed); }
  int get_osc_to_prompt() const { return _osc_to_prompt; }
  static bool is_still_there() { return _still_there_flag; }

protected:
  // Audio thread.
  void do_report_osc_sample_status(int osc, long key, SplStatus status) override;
  void do_report_global_sample_status(int glob_status) override;
  void do_set_osc_sample(int osc, long key, const char* path_0) override;
  // Main thread.
  void do_connect_gui_to_proc_interface(SplGuiProcInterface& link) override { _proc_ptr = &link; }

private:
  class Report {
  public:
    enum Type { Type_STATUS, Type_SAMPLE };
    Type _type = Type_STATUS;
    int _osc = 0;
    std::int64_t _key = 0;
    SplStatus _status = SplStatus_MISSING;
    bool _path_flag = false;
    char _path[NAME_LEN] = {};
  };

  void push_report(const Report& rep);
  void apply_report(const Report& rep);
  void show_osc(int osc);

  SplGuiProcInterface* _proc_ptr = nullptr;
  std::atomic<int> _global_status{0};
  OscRecord _osc_arr[NBR_OSC];
  // Raised by the audio thread after each report, taken by the timer tick.
  std::atomic<bool> _change_flag{false};
  int _osc_to_prompt = -1;
  OscSampleViewInterface* _view_arr[NBR_OSC] = {};
  basic::LockFreeRingFifo<Report> _report_fifo;
  Report _pop_rep;  // the tick's working copy, so a tick does not put 1 kB on the stack

  // One for every instance in the process: set while a tick works (and waits in a prompt).
  static bool _still_there_flag;
};
