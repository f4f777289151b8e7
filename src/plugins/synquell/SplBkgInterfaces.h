#pragma once
// The interfaces between the instrument's sample background object and its users:
// - SplGuiBkgInterface: the editor asks for sample keys and gives the folders samples are
//   looked for in (main thread);
// - SplProcBkgInterface: the DSP sample manager asks for loads and releases and drains the
//   loader's answers (audio thread);
// - SplBkgProcInterface: the background object reports each sample's status back to the DSP
//   sample manager (audio thread, inside SplProcBkgInterface::check_events).

#include "SplTypes.h"

namespace dsp {
class SplLoadObjInfo;
}

class SampleLoadObj;
class SplBkgProcInterface;

class SplGuiBkgInterface {
public:
  virtual ~SplGuiBkgInterface() = default;

  void add_search_path(const char* path_0) { do_add_search_path(path_0); }
  void set_preset_path(int index, const char* path_0) { do_set_preset_path(index, path_0); }
  // The sample key of the file (portable path) and channel, or -1 when no key is left for it.
  long make_key(const char* path_0, int chn_info) { return do_make_key(path_0, chn_info); }
  void update_path(long key, const char* path_0, int chn_info) { do_update_path(key, path_0, chn_info); }

protected:
  virtual void do_add_search_path(const char* path_0) = 0;
  virtual void do_set_preset_path(int index, const char* path_0) = 0;
  virtual long do_make_key(const char* path_0, int chn_info) = 0;
  virtual void do_update_path(long key, const char* path_0, int chn_info) = 0;
};

class SplProcBkgInterface {
public:
  virtual ~SplProcBkgInterface() = default;

  // Sends a use request for the sample. The result is the request record that stays valid,
  // with the same key, path and channel, until the key is disposed of; null when no record is
  // free. sent_flag tells whether the request reached the loader (false: its ring was full).
  const dsp::SplLoadObjInfo* load(long key, const char* path_0, int chn_info, bool& sent_flag) {
    return do_load(key, path_0, chn_info, sent_flag);
  }
  // Releases the sample; the records handed out for the key may be reused afterwards.
  void dispose(long key) { do_dispose(key); }
  // The sample's load, if it waits, goes before the other samples waiting.
  void load_first(long key) { do_load_first(key); }
  void check_events() { do_check_events(); }
  void connect_bkg_to_proc_interface(SplBkgProcInterface& link) { do_connect_bkg_to_proc_interface(link); }

protected:
  virtual const dsp::SplLoadObjInfo* do_load(long key, const char* path_0, int chn_info, bool& sent_flag) = 0;
  virtual void do_dispose(long key) = 0;
  virtual void do_load_first(long key) = 0;
  virtual void do_check_events() = 0;
  virtual void do_connect_bkg_to_proc_interface(SplBkgProcInterface& link) = 0;
};

class SplBkgProcInterface {
public:
  virtual ~SplBkgProcInterface() = default;

  // obj is the loaded sample when status is AVAILABLE, otherwise null.
  void report_sample_status(long key, SplStatus status, SampleLoadObj* obj_ptr) {
    do_report_sample_status(key, status, obj_ptr);
  }
  void connect_proc_to_bkg_interface(SplProcBkgInterface& link) { do_connect_proc_to_bkg_interface(link); }

protected:
  virtual void do_report_sample_status(long key, SplStatus status, SampleLoadObj* obj_ptr) = 0;
  virtual void do_connect_proc_to_bkg_interface(SplProcBkgInterface& link) = 0;
};
