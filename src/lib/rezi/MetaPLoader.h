#pragma once
// Program-change meta-patches: MIDI program change n loads the bank file that the map numbers n
// into the DSP and makes its first program current. The map comes from a scan of a folder tree
// for bank files and is kept in the plug-in settings under "prog_change_to_metapatch_file".

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "basic/LockFreeBuffer.h"
#include "basic/LockFreeRingFifo.h"
#include "basic/SettingClientInterface.h"
#include "rezi/BkgInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/MidiReceiverInterface.h"

namespace basic {
class ConfKeyMulti;
}

namespace rezi {

class BankConverterInterface;
class BankManager;

using MetaPMap = std::map<int, std::string>;

class MetaPLoaderReqInterface {
public:
  virtual ~MetaPLoaderReqInterface() = default;
  virtual void dir_scan_req(const std::string& folder) = 0;
  virtual void load_metapatch_req(int program) = 0;
};

class MetaPLoaderDspInterface;

// Where the outcome of a folder scan is told, on the main thread: the editor shows it to the user
// (MetaPMessageBox); a loader without one logs it.
class MetaPReportInterface {
public:
  virtual ~MetaPReportInterface() = default;
  virtual void report_scan(const std::string& title, const std::string& msg) = 0;
};

// Turns program changes on any channel into load requests; the message goes on.
class MetaPFilterProgChange : public MidiReceiverSyncInterface {
public:
  void set_requester(MetaPLoaderReqInterface& req) { _requester = &req; }
  int do_send_midi_program_change(int chn, long program) override;

private:
  MetaPLoaderReqInterface* _requester = nullptr;
};

class MetaPLoaderDspInterface {
public:
  virtual ~MetaPLoaderDspInterface() = default;
  virtual void post_load_check() = 0;
  virtual MetaPFilterProgChange& use_midi_filter() = 0;
};

// Walks a folder tree depth-first (the files of a folder in name order, then its subfolders)
// and numbers every file of the extension that loads as a bank.
class MetaPDirScanner {
public:
  virtual ~MetaPDirScanner() = default;

  // 0: the map is replaced by the scan's result; -1: the scan failed, the map is as it was.
  int scan_dir(MetaPMap& map, const char* folder, const char* ext, BankConverterInterface* converter);
  int scan_dir_rec(MetaPMap& map, const std::string& folder, const char* ext);
  static int check_file_name(const std::string& name, const char* ext);
  static std::string keep_extension_only(const std::string& name);

private:
  int _prog_cnt = -1;
  BankConverterInterface* _converter = nullptr;
  std::string _separator = "/";
};

// The setting client (the map), the background task (scans and file loads on the main
// thread's idle timer), the receiver of requests and the audio-thread end that delivers a
// loaded bank.
//
// A loaded bank travels to the audio thread as an object made on the main thread, and comes
// back to it to be handed to the host bridge and freed, so the audio thread neither allocates,
// frees, copies a bank nor tells the GUI or the host.
class MetaPLoader : public basic::SettingClientInterface,
                    public BkgInterface,
                    public MetaPLoaderDspInterface,
                    public MetaPLoaderReqInterface {
public:
  static const char KEY_NAME_0[];
  enum { PRIORITY = 125 };

  MetaPLoader();
  ~MetaPLoader() override;

  void init(const std::string& ext);
  void restore() {}
  // Main thread; nullptr goes back to logging. The report outlives the loader or is taken
  // back before it goes.
  void set_report(MetaPReportInterface* report) { _report = report; }

  // GUI thread. A folder of "" or "/" is refused.
  void dir_scan_req(const std::string& folder) override;
  // Audio thread; a newer request overwrites one not yet taken.
  void load_metapatch_req(int program) override { _req_prog.store(program, std::memory_order_release); }

  // Main thread.
  void load_metapatch(const char* path);

  // Audio thread: makes the first program of a bank loaded since the last call current. The bank
  // itself reaches the host bridge (update_bank) on the main thread's next background pass.
  void post_load_check() override;
  // The same without a call while no bank waits, as at nearly every process call.
  void post_load_check_if_loaded() {
    if (!_bank_ring.is_empty()) MetaPLoader::post_load_check();
  }
  MetaPFilterProgChange& use_midi_filter() override { return _filter; }

  // basic::SettingClientInterface
  int save_settings(basic::ConfKeyMulti& node) override;
  int load_settings(const basic::ConfKeyMulti& node) override;
  static int encode_map_key_content(basic::ConfKeyMulti& key, const MetaPMap& map);
  static int decode_map_key_content(MetaPMap& map, const basic::ConfKeyMulti& key);

  const MetaPMap& use_map() const { return _map; }

protected:
  void do_process() override;
  DspInterface* do_get_dsp() const override { return _dsp; }
  void do_set_dsp(DspInterface& dsp) override { _dsp = &dsp; }

private:
  enum { BANK_RING_SIZE = 4, RETURN_RING_SIZE = 8 };

  void scan(const std::string& folder);
  void report(bool ok, const char* title, const std::string& msg);
  void free_returned_banks();

  DspInterface* _dsp = nullptr;
  MetaPReportInterface* _report = nullptr;
  std::string _ext;
  MetaPFilterProgChange _filter;
  MetaPMap _map;
  std::atomic<int> _req_prog{-1};
  basic::LockFreeBuffer<std::string> _folder_req;
  basic::LockFreeRingFifo<BankManager*> _bank_ring{BANK_RING_SIZE};
  basic::LockFreeRingFifo<BankManager*> _return_ring{RETURN_RING_SIZE};
  // Banks made current on the audio thread, for the host bridge on the main thread.
  basic::LockFreeRingFifo<BankManager*> _applied_ring{BANK_RING_SIZE};
};

// The mixin of a product DSP that owns the meta-patch loader.
class MetaPProgChangeDspPart : public virtual DspInterface {
public:
  MetaPProgChangeDspPart() : _loader(std::make_unique<MetaPLoader>()) { _loader->set_dsp(*this); }
  ~MetaPProgChangeDspPart() override = default;

  int init_prog_change(const std::string& ext) {
    _loader->init(ext);
    return 0;
  }
  void restore_prog_change() { _loader->restore(); }
  void set_metapatch_report(MetaPReportInterface* report) { _loader->set_report(report); }

  BkgInterface* use_metapatch_loader_bkg() { return _loader.get(); }
  MetaPLoaderReqInterface* use_metapatch_loader_req() { return _loader.get(); }
  MetaPLoaderDspInterface* use_metapatch_loader_dsp() { return _loader.get(); }
  // Audio thread, at the start of a process call: post_load_check, inline while no bank waits.
  void post_load_check_prog_change() { _loader->post_load_check_if_loaded(); }
  basic::SettingClientInterface* use_metapatch_loader_settings() { return _loader.get(); }

private:
  std::unique_ptr<MetaPLoader> _loader;
};

}  // namespace rezi
