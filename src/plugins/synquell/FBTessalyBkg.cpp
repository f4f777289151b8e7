/*
 * Carries sample requests from the DSP side to the loader and the loader's answers back, and keeps
 * the keys and folders by which samples are found. do_process runs the loader and counts its
 * passes; do_load and do_dispose post messages to it, and do_check_events drains the replies and
 * reports them. The pass count ties the two sides together: it tells when a released key or record
 * can be used again without mixing up old and new messages. The loader and the processor link must
 * both be set before the user's folder is read.
 */
#include "FBTessalyBkg.h"

#include "FBTessalyDsp.h"

#include "SampleLoadObj.h"
#include "dsp/SplLoadMono.h"
#include "rezi/PluginInternal.h"
#include "sys/sys_mac/FileOp.h"
#include "sys/sys_mac/PersistentKeyList.h"

#include <typeinfo>

const char FBTessalyBkg::_ud_sample_dir_key_name_0[] = "sample_path";

FBTessalyBkg::FBTessalyBkg() : _use_info_arr(NBR_USE_INFO) {}

void FBTessalyBkg::set_spl_loader(dsp::SplLoadMono& loader) {
  _loader_ptr = &loader;
  check_user_defined_sample_dir();
}

// The loader, the plug-in and the processor link are set by separate calls, and each of them ends
// here. The read takes place once both pointers are there, whichever came last.
void FBTessalyBkg::check_user_defined_sample_dir() {
  if (_proc_ptr != nullptr && _loader_ptr != nullptr) {
    read_user_defined_sample_dir();
  }
}

std::string FBTessalyBkg::get_lookup_sample_dir(int index) const {
  if (index < 0 || index >= int(_preset_path_list.size())) {
    return std::string();
  }
  return sys::FileOp::conv_path_port_to_sys(_preset_path_list[std::size_t(index)]);
}

void FBTessalyBkg::set_user_defined_sample_dir(const std::string& path_sys) {
  const std::string path_port = sys::FileOp::conv_path_sys_to_port(path_sys);
  do_set_preset_path(PresetDirLookup_USER, path_port.c_str());
  store_user_defined_sample_dir(path_sys);
}

void FBTessalyBkg::store_user_defined_sample_dir(const std::string& path_sys) {
  sys::PersistentKeyList key_list(_pref_path, true);
  key_list.set_key(_ud_sample_dir_key_name_0, path_sys);
}

void FBTessalyBkg::read_user_defined_sample_dir() {
  sys::PersistentKeyList key_list(_pref_path, true);
  std::string path_sys;
  if (key_list.get_key(_ud_sample_dir_key_name_0, path_sys) == 0) {
    set_user_defined_sample_dir(path_sys);
  }
}

void FBTessalyBkg::restore() {
  _proc_ptr = nullptr;
  _key_db.clear();
  // Replaces the records themselves, so the info pointers that do_load returned are invalid from
  // here on.
  std::vector<UseInfo>(NBR_USE_INFO).swap(_use_info_arr);
  _use_info_index = 0;
  // The pass counter runs on across a restore. Fresh records have _free_pass = -2, and -2 + 2 <=
  // _drain_pass holds for every count from 0, so all of them can be taken at once.
  _drain_pass = _pass_count.load(std::memory_order_acquire);
  _nbr_deferred = 0;
  _preset_path_list.clear();
  _search_path_list.clear();
  _loader_ptr = nullptr;
  rezi::BkgContainer::restore();
}

SplStatus FBTessalyBkg::convert_state(std::int64_t state) {
  // Relies on the valid statuses being numbered without gaps from SplStatus_MISSING to
  // SplStatus_FAILED.
  if (state >= SplStatus_MISSING && state <= SplStatus_FAILED) {
    return SplStatus(state);
  }
  return SplStatus_INVALID;
}

void FBTessalyBkg::do_process() {
  rezi::BkgContainer::do_process();
  if (auto* dsp = dynamic_cast<FBTessalyDsp*>(get_dsp())) dsp->make_delay_rings();
  if (_loader_ptr != nullptr) {
    _loader_ptr->process();
    // Raised after the pass, with release order: whoever acquires the new count also sees all that
    // the loader pushed during that pass.
    _pass_count.fetch_add(1, std::memory_order_release);
  }
}

void FBTessalyBkg::do_set_dsp(rezi::DspInterface& dsp) {
  rezi::BkgContainer::do_set_dsp(dsp);
  // A cast to a reference throws std::bad_cast when the object is not a PluginInternal, so there
  // is no null to test.
  rezi::PluginInternal& plugin = dynamic_cast<rezi::PluginInternal&>(dsp);
  _pref_path = plugin.get_pref_path();
  check_user_defined_sample_dir();
}

// A record already held for the same sample is sent again as it is (a rescan): nothing in it
// changes, so whoever reads it meanwhile sees the same request.
FBTessalyBkg::UseInfo* FBTessalyBkg::allocate_new_use_info(long key, const char* path_0, int chn_info) {
  for (UseInfo& rec : _use_info_arr) {
    if (rec._held && rec._info.get_key() == key && rec._info.get_chn_info() == chn_info &&
        std::string(rec._info.get_pathname()) == path_0) {
      return &rec;
    }
  }
  // Goes round at most once, starting after the record looked at last, so that reuse is spread
  // over the whole array. Null means that all 64 records are held or were let go too recently.
  for (int n = 0; n < NBR_USE_INFO; ++n) {
    UseInfo& rec = _use_info_arr[std::size_t(_use_info_index)];
    _use_info_index = (_use_info_index + 1) % NBR_USE_INFO;
    // Counted against the last drain, so that a record keeps its key for as long as the key
    // is quarantined.
    if (!rec._held && rec._free_pass + 2 <= _drain_pass) {
      rec._info.set_info(key, path_0, chn_info);
      rec._held = true;
      return &rec;
    }
  }
  return nullptr;
}

bool FBTessalyBkg::post(const basic::BkgLoadMsg& msg) {
  return _loader_ptr != nullptr && _loader_ptr->use_port(PORT).use_cli_to_svr().push(msg);
}

// A released record still carries its key, and that is what is searched. Released at pass 5, a key
// is quarantined while the last drain is at 6 (7 > 6) and free once it is at 7. It stays so even
// when a newer record already holds the same key.
bool FBTessalyBkg::is_quarantined(long key) const {
  for (const UseInfo& rec : _use_info_arr) {
    if (!rec._held && rec._info.get_key() == key && rec._free_pass + 2 > _drain_pass) {
      return true;
    }
  }
  return false;
}

// Null means that no record was free. A record with sent_flag false is held though its message did
// not go out; calling again with the same arguments finds that record and tries once more. A
// deferred request counts as sent.
const dsp::SplLoadObjInfo* FBTessalyBkg::do_load(long key, const char* path_0, int chn_info, bool& sent_flag) {
  sent_flag = false;
  UseInfo* rec_ptr = allocate_new_use_info(key, path_0 != nullptr ? path_0 : "", chn_info);
  if (rec_ptr == nullptr) {
    return nullptr;
  }
  UseInfo& rec = *rec_ptr;
  if (rec._deferred) {
    sent_flag = true;  // goes out once the key's quarantine is over
  } else if (is_quarantined(key)) {
    rec._deferred = true;
    ++_nbr_deferred;
    sent_flag = true;
  } else {
    sent_flag = post(basic::BkgLoadMsg::make_use(rec._info));
  }
  return &rec._info;
}

void FBTessalyBkg::do_dispose(long key) {
  post(basic::BkgLoadMsg::make_release(key));
  // Read after the release is posted. Read before, it could miss a pass that ended in between, and
  // the quarantine would end one pass too early.
  const std::int64_t pass = _pass_count.load(std::memory_order_acquire);
  // Several records can hold one key, because allocate_new_use_info matches path and channel as
  // well, so the loop does not stop at the first.
  for (UseInfo& rec : _use_info_arr) {
    if (rec._held && rec._info.get_key() == key) {
      if (rec._deferred) {
        rec._deferred = false;
        --_nbr_deferred;
      }
      rec._held = false;
      rec._free_pass = pass;
    }
  }
}

void FBTessalyBkg::do_load_first(long key) {
  post(basic::BkgLoadMsg::make_load_first(key));  // a full ring leaves the key in its turn
}

void FBTessalyBkg::post_deferred_uses() {
  for (UseInfo& rec : _use_info_arr) {
    if (_nbr_deferred == 0) {
      return;
    }
    if (!rec._deferred || is_quarantined(rec._info.get_key())) {
      continue;
    }
    rec._deferred = false;
    --_nbr_deferred;
    // do_load has already told its caller that this request was sent, so a refused message has to
    // be reported as a failure here; nothing else would end the wait.
    if (!post(basic::BkgLoadMsg::make_use(rec._info)) && _proc_ptr != nullptr) {
      _proc_ptr->report_sample_status(rec._info.get_key(), SplStatus_FAILED, nullptr);
    }
  }
}

void FBTessalyBkg::do_check_events() {
  if (_loader_ptr == nullptr) {
    return;
  }
  // Everything the loader sent up to this pass is in the ring now.
  const std::int64_t pass = _pass_count.load(std::memory_order_acquire);
  basic::BkgLoadMsg msg;
  while (_loader_ptr->use_port(PORT).use_svr_to_cli().pop(msg)) {
    if (is_quarantined(msg.get_key())) {
      continue;  // about a use that was released since
    }
    switch (msg.get_type()) {
      case basic::BkgLoadMsg::Type_USE_REPLY:
        process_msg_ack_use(msg);
        break;
      case basic::BkgLoadMsg::Type_STATE:
        process_msg_ack_state_obj(msg);
        break;
      case basic::BkgLoadMsg::Type_AVAILABLE:
        process_msg_svr_ready(msg);
        break;
      default:
        break;
    }
  }
  // Takes the count read before the loop, since a later pass may have pushed replies after the
  // last pop. It is set after the loop because the quarantine test inside must still drop old
  // replies about released keys.
  _drain_pass = pass;
  // Follows the new drain count, so a request whose quarantine has just ended goes out in this
  // same call.
  post_deferred_uses();
}

void FBTessalyBkg::process_msg_ack_use(const basic::BkgLoadMsg& msg) {
  if (_proc_ptr == nullptr) {
    return;
  }
  const SplStatus status = convert_state(msg.get_word(2));
  // The handle is passed on just for an available sample; with any other status the processor gets
  // null.
  SampleLoadObj* obj_ptr =
      (status == SplStatus_AVAILABLE) ? static_cast<SampleLoadObj*>(msg.get_handle()) : nullptr;
  _proc_ptr->report_sample_status(msg.get_key(), status, obj_ptr);
}

void FBTessalyBkg::process_msg_ack_state_obj(const basic::BkgLoadMsg& msg) {
  const SplStatus status = convert_state(msg.get_word(2));
  // An available state is passed over here, as this message's handle is not used; the object comes
  // with Type_AVAILABLE.
  if (_proc_ptr != nullptr && status != SplStatus_AVAILABLE) {
    _proc_ptr->report_sample_status(msg.get_key(), status, nullptr);
  }
}

void FBTessalyBkg::process_msg_svr_ready(const basic::BkgLoadMsg& msg) {
  if (_proc_ptr != nullptr) {
    _proc_ptr->report_sample_status(msg.get_key(), SplStatus_AVAILABLE, static_cast<SampleLoadObj*>(msg.get_handle()));
  }
}

void FBTessalyBkg::do_connect_bkg_to_proc_interface(SplBkgProcInterface& link) {
  _proc_ptr = &link;
  check_user_defined_sample_dir();
}

void FBTessalyBkg::do_add_search_path(const char* path_0) {
  // Added at the front, so the folder added last is tried first among the search paths.
  _search_path_list.push_front(path_0 != nullptr ? path_0 : "");
}

void FBTessalyBkg::do_set_preset_path(int index, const char* path_0) {
  if (index < 0) {
    return;
  }
  if (int(_preset_path_list.size()) < index + 1) {
    // Skipped indices become empty entries: setting index 2 in an empty list makes three, the
    // first two empty. do_tweak_path passes over them.
    _preset_path_list.resize(std::size_t(index) + 1);
  }
  _preset_path_list[std::size_t(index)] = (path_0 != nullptr ? path_0 : "");
}

long FBTessalyBkg::do_make_key(const char* path_0, int chn_info) {
  std::int64_t key = -1;
  if (_key_db.make_key(path_0, chn_info, key) != 0) {
    return -1;
  }
  return long(key);
}

void FBTessalyBkg::do_update_path(long key, const char* path_0, int chn_info) {
  _key_db.update_path(key, path_0, chn_info);
}

// Numbers the non-empty folders, preset paths first and then search paths. With presets "", A, B
// and search path C, candidates 0, 1 and 2 give A, B and C, and 3 returns false with path
// unchanged. The candidate is just read, so moving on to the next is up to the caller.
bool FBTessalyBkg::do_tweak_path(std::string& path, int& candidate) {
  if (candidate < 0) {
    return false;
  }
  const std::string name = sys::FileOp::extract_filename_port(path);
  int n = candidate;
  const std::string* folder_ptr = nullptr;
  for (const std::string& folder : _preset_path_list) {
    // The order of the two tests matters: n is counted down for non-empty folders alone.
    if (!folder.empty() && n-- == 0) {
      folder_ptr = &folder;
      break;
    }
  }
  if (folder_ptr == nullptr) {
    for (const std::string& folder : _search_path_list) {
      if (!folder.empty() && n-- == 0) {
        folder_ptr = &folder;
        break;
      }
    }
  }
  if (folder_ptr == nullptr) {
    return false;
  }
  path = *folder_ptr;
  if (!name.empty()) {
    path += "^/";
    path += name;
  }
  return true;
}
