#pragma once
// The instrument's background object. Every idle-timer pass runs the framework's background
// tasks placed in it, then one pass of the sample loader. It is the loader's client for the DSP
// sample manager (port 0), serves the editor with sample keys and the folders samples are
// looked for in, gives sample objects their candidate paths, and keeps the user's sample
// folder in the key store.

#include "DbPathSplChn.h"
#include "SplBkgInterfaces.h"
#include "SplPathTweakerInterface.h"
#include "basic/BkgLoadMsg.h"
#include "dsp/SplLoadObjInfo.h"
#include "rezi/BkgInterface.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace dsp {
class SplLoadMono;
}

class SplBkgInterface : public SplGuiBkgInterface, public SplProcBkgInterface, public SplPathTweakerInterface {};

class FBTessalyBkg : public rezi::BkgContainer, public SplBkgInterface {
public:
  static constexpr int NBR_USE_INFO = 64;
  static constexpr int PORT = 0;
  static const char _ud_sample_dir_key_name_0[];

  // Indices of the preset path list.
  enum PresetDirLookup {
    PresetDirLookup_PRESET = 0,   // folder of the bank file opened last
    PresetDirLookup_FACTORY = 1,  // the plug-in's "samples" folder
    PresetDirLookup_USER = 2,     // the user's sample folder
  };

  FBTessalyBkg();
  ~FBTessalyBkg() override = default;
  FBTessalyBkg(const FBTessalyBkg&) = delete;
  FBTessalyBkg& operator=(const FBTessalyBkg&) = delete;

  void set_spl_loader(dsp::SplLoadMono& loader);
  // The preset path entry in platform form; empty when the list has no such entry.
  std::string get_lookup_sample_dir(int index) const;
  void set_user_defined_sample_dir(const std::string& path_sys);
  void read_user_defined_sample_dir();
  void check_user_defined_sample_dir();
  void restore();

  static SplStatus convert_state(std::int64_t state);

protected:
  // rezi::BkgInterface
  void do_process() override;
  void do_set_dsp(rezi::DspInterface& dsp) override;

  // SplProcBkgInterface
  const dsp::SplLoadObjInfo* do_load(long key, const char* path_0, int chn_info, bool& sent_flag) override;
  void do_dispose(long key) override;
  void do_load_first(long key) override;
  void do_check_events() override;
  void do_connect_bkg_to_proc_interface(SplBkgProcInterface& link) override;

  // SplGuiBkgInterface
  void do_add_search_path(const char* path_0) override;
  void do_set_preset_path(int index, const char* path_0) override;
  long do_make_key(const char* path_0, int chn_info) override;
  void do_update_path(long key, const char* path_0, int chn_info) override;

  // SplPathTweakerInterface
  bool do_tweak_path(std::string& path, int& candidate) override;

private:
  // A request record and what keeps it from being refilled. Audio thread only, but for the
  // pass counter it is compared with.
  class UseInfo {
  public:
    dsp::SplLoadObjInfo _info;
    bool _held = false;               // the DSP side refers to it
    bool _deferred = false;           // held, its use message not sent yet
    std::int64_t _free_pass = -2;     // loader pass count when it was let go
  };

  UseInfo* allocate_new_use_info(long key, const char* path_0, int chn_info);
  // A key released so recently that the loader may not have read the release yet, or that
  // messages it sent before reading it may still wait in the ring: they may point at an
  // object that is freed by now. Its messages are dropped and its new use requests wait.
  bool is_quarantined(long key) const;
  void post_deferred_uses();
  bool post(const basic::BkgLoadMsg& msg);
  void store_user_defined_sample_dir(const std::string& path_sys);
  void process_msg_ack_use(const basic::BkgLoadMsg& msg);
  void process_msg_ack_state_obj(const basic::BkgLoadMsg& msg);
  void process_msg_svr_ready(const basic::BkgLoadMsg& msg);

  SplBkgProcInterface* _proc_ptr = nullptr;
  dsp::SplLoadMono* _loader_ptr = nullptr;
  DbPathSplChn _key_db;
  std::vector<UseInfo> _use_info_arr;
  int _use_info_index = 0;
  // Completed loader passes. A record let go during pass n may still be read by the loader
  // until pass n + 1 has ended (a use message posted just before it was popped then).
  std::atomic<std::int64_t> _pass_count{0};
  // The pass count read before the last complete drain of the loader's replies: everything
  // the loader sent in passes up to it has been read.
  std::int64_t _drain_pass = 0;
  int _nbr_deferred = 0;
  std::vector<std::string> _preset_path_list;
  std::list<std::string> _search_path_list;
  std::string _pref_path;
};
