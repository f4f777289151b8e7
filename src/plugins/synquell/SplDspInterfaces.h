#pragma once
// The DSP sample manager towards the editor (requests, main thread) and the editor's side of
// the reports (audio thread), and the voices' sample oscillators as the manager reaches them.

#include "SplBkgInterfaces.h"
#include "SplTypes.h"

class SampleLoadObj;
class SplProcGuiInterface;

class SplGuiProcInterface {
public:
  virtual ~SplGuiProcInterface() = default;

  void rescan_sample(long key) { do_rescan_sample(key); }
  void rescan_all_bad_samples() { do_rescan_all_bad_samples(); }
  // A null or empty path releases the oscillator's sample.
  void set_sample(int osc, long key, const char* path_0) { do_set_sample(osc, key, path_0); }
  void connect_proc_to_gui_interface(SplProcGuiInterface& link) { do_connect_proc_to_gui_interface(link); }

protected:
  virtual void do_rescan_sample(long key) = 0;
  virtual void do_rescan_all_bad_samples() = 0;
  virtual void do_set_sample(int osc, long key, const char* path_0) = 0;
  virtual void do_connect_proc_to_gui_interface(SplProcGuiInterface& link) = 0;
};

class SplDspInterface : public SplBkgProcInterface, public SplGuiProcInterface {};

// Reports to the editor, sent from the audio thread.
class SplProcGuiInterface {
public:
  enum GlobStatus { GlobStatus_OK = 0, GlobStatus_FAILED = 1 };

  virtual ~SplProcGuiInterface() = default;

  void report_osc_sample_status(int osc, long key, SplStatus status) { do_report_osc_sample_status(osc, key, status); }
  void report_global_sample_status(int glob_status) { do_report_global_sample_status(glob_status); }
  // A null path clears the oscillator's name.
  void set_osc_sample(int osc, long key, const char* path_0) { do_set_osc_sample(osc, key, path_0); }
  // The editor's way to the DSP sample manager (main thread).
  void connect_gui_to_proc_interface(SplGuiProcInterface& link) { do_connect_gui_to_proc_interface(link); }

protected:
  virtual void do_report_osc_sample_status(int osc, long key, SplStatus status) = 0;
  virtual void do_report_global_sample_status(int glob_status) = 0;
  virtual void do_set_osc_sample(int osc, long key, const char* path_0) = 0;
  virtual void do_connect_gui_to_proc_interface(SplGuiProcInterface& link) = 0;
};

// Sample oscillator osc (0 or 1) of every voice: the synth core attaches the sample to each
// voice's OscWrapperMulti (set_sample_data) or detaches it (no object, length -1). Audio thread.
class SplVoiceOscInterface {
public:
  virtual ~SplVoiceOscInterface() = default;

  void set_osc_sample_data(int osc, const SampleLoadObj& obj) { do_set_osc_sample_data(osc, obj); }
  void clear_osc_sample_data(int osc) { do_clear_osc_sample_data(osc); }

protected:
  virtual void do_set_osc_sample_data(int osc, const SampleLoadObj& obj) = 0;
  virtual void do_clear_osc_sample_data(int osc) = 0;
};
