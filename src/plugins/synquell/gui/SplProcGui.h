#pragma once
// The editor's side of the sample status: the DSP's reports, shown on the oscillator items at
// the slow timer.

#include "GuiPart.h"
#include "synquell/SplDspInterfaces.h"

class SplProcGui : public GuiPart, public SplProcGuiInterface {
public:
  // Records the window object and joins its slow timer.
  int init(FBTessalyGui& gui);
  void connect_gui_to_proc_interface(SplGuiProcInterface& proc);

protected:
  void do_report_osc_sample_status(int osc, long key, SplStatus status) override;
  void do_report_global_sample_status(int glob_status) override;
  void do_set_osc_sample(int osc, long key, const char* path_0) override;

private:
  SplGuiProcInterface* _proc_ptr = nullptr;
};
