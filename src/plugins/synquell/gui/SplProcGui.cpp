#include "SplProcGui.h"

int SplProcGui::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

void SplProcGui::connect_gui_to_proc_interface(SplGuiProcInterface& proc) { _proc_ptr = &proc; }

void SplProcGui::do_report_osc_sample_status(int, long, SplStatus) {}

void SplProcGui::do_report_global_sample_status(int) {}

void SplProcGui::do_set_osc_sample(int, long, const char*) {}
