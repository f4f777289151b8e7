/*
 * Turns program changes into loaded banks by passing work between the audio thread and the main
 * thread. The MIDI filter stores a program number, do_process looks it up in the map and loads the
 * file, and post_load_check makes the bank's first program current. Banks travel as raw pointers
 * through three rings, and whoever pops one owns it: one ring brings loaded banks, one takes back
 * applied banks for the host bridge, one takes back banks that only need freeing. A folder scan or
 * the settings replace the map as a whole.
 */
#include "rezi/MetaPLoader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <numeric>
#include <vector>

#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/fnc.h"
#include "rezi/BankManager.h"
#include "rezi/FileNamePredicateCi.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ZwpbFileOp.h"
#include "zolt/sys/DirectoryLister.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

const char MetaPLoader::KEY_NAME_0[] = "prog_change_to_metapatch_file";

int MetaPFilterProgChange::do_send_midi_program_change(int, long program) {
  // The range check keeps the cast to int exact and keeps -1 free to mean that no request waits.
  if (_requester != nullptr && program >= 0 && program <= 0x7FFFFFFFL) _requester->load_metapatch_req(int(program));
  return 1;
}

// Scanner

int MetaPDirScanner::scan_dir(MetaPMap& map, const char* folder, const char* ext, BankConverterInterface* converter) {
  _prog_cnt = 0;
  _converter = converter;
  int ret = 0;
  try {
    // The scan fills a map of its own, swapped in at the end. The recursion sets no error code
    // itself, so a failure arrives here as an exception.
    MetaPMap found;
    ret = scan_dir_rec(found, folder, ext);
    if (ret == 0) map.swap(found);
  } catch (...) {
    ret = -1;
  }
  _prog_cnt = -1;
  _converter = nullptr;
  return ret;
}

int MetaPDirScanner::scan_dir_rec(MetaPMap& map, const std::string& folder, const char* ext) {
  const std::string base = folder + _separator;
  zolt::sys::DirectoryLister lister(base);
  const std::vector<zolt::util::FileDescriptor>& entries = lister.get_filelist();
  std::vector<long> order(entries.size());
  std::iota(order.begin(), order.end(), 0L);
  // Sorting indices leaves the lister's entries in place, and the order decides the program
  // numbers, so it has to be repeatable from scan to scan.
  std::stable_sort(order.begin(), order.end(), FileNamePredicateCi(entries));
  int ret = 0;
  for (long idx : order) {
    const zolt::util::FileDescriptor& entry = entries[std::size_t(idx)];
    const std::string path = base + entry.get_name();
    if (entry.is_directory()) {
      // The counter is a member, so numbering runs on through subfolders instead of starting again
      // at 0.
      ret = scan_dir_rec(map, path, ext);
      if (ret != 0) break;
    } else if (check_file_name(entry.get_name(), ext) == 0) {
      BankManager bank;
      // The bank is loaded only to prove that the file is readable, then dropped. With files a, b
      // and c of which b fails to load, a becomes 0 and c becomes 1, leaving no gap.
      if (ZwpbFileOp::load_bank(path.c_str(), bank, _converter, false) == 0) {
        map[_prog_cnt] = path;
        ++_prog_cnt;
      }
    }
  }
  return ret;
}

int MetaPDirScanner::check_file_name(const std::string& name, const char* ext) {
  try {
    // A nonzero result of strcmp_ci counts as a match here.
    return basic::strcmp_ci(keep_extension_only(name).c_str(), ext) ? 0 : -1;
  } catch (...) {
    return -2;
  }
}

std::string MetaPDirScanner::keep_extension_only(const std::string& name) {
  const std::size_t pos = name.rfind('.');
  // Only the text after the last dot counts: "a.b.c" gives "c", while "name" and "name." both give
  // an empty string.
  return pos == std::string::npos ? std::string() : name.substr(pos + 1);
}

// Loader

MetaPLoader::MetaPLoader() {
  // A new buffer holds its default value as if it had been written: take it, so that no scan
  // starts from an empty folder.
  _folder_req.discard();
}

MetaPLoader::~MetaPLoader() {
  BankManager* bank = nullptr;
  while (_bank_ring.pop(bank)) delete bank;
  while (_applied_ring.pop(bank)) delete bank;  // the host bridge may be gone already
  while (_return_ring.pop(bank)) delete bank;
}

void MetaPLoader::init(const std::string& ext) {
  _ext = ext;
  // Until this call the filter has no requester and program changes cause no loads.
  _filter.set_requester(*this);
}

void MetaPLoader::dir_scan_req(const std::string& folder) {
  if (folder.empty() || folder == "/") return;
  _folder_req.write(folder);
}

void MetaPLoader::do_process() {
  free_returned_banks();
  std::string folder;
  // The scan comes before the program request, so a request in the same pass is looked up in the
  // new map.
  if (_folder_req.read(folder) && !folder.empty() && folder != "/") scan(folder);
  // Taking the number and resetting it to -1 is one atomic step, so a request stored meanwhile by
  // the audio thread is not wiped out. A number the map lacks is dropped.
  const int prog = _req_prog.exchange(-1, std::memory_order_acq_rel);
  if (prog >= 0) {
    const auto it = _map.find(prog);
    if (it != _map.end()) load_metapatch(it->second.c_str());
  }
}

void MetaPLoader::scan(const std::string& folder) {
  try {
    MetaPDirScanner scanner;
    MetaPMap map;
    BankConverterInterface* converter = _dsp != nullptr ? _dsp->get_converter() : nullptr;
    if (scanner.scan_dir(map, folder.c_str(), _ext.c_str(), converter) != 0) {
      report(false, "Mapping failed", "Scan failed");
      return;
    }
    _map.swap(map);
    char txt[128];
    std::snprintf(txt, sizeof(txt), "%ld meta patches mapped.", long(_map.size()));
    report(true, "Mapping done", txt);
  } catch (...) {
    report(false, "Mapping failed", "Scan raised an exception");
  }
}

void MetaPLoader::report(bool ok, const char* title, const std::string& msg) {
  if (_report != nullptr) {
    _report->report_scan(title, msg);
  } else if (ok) {
    ZOLT_LOG_INFO("Meta-patch scan: %1%: %2%", title, msg.c_str());
  } else {
    ZOLT_LOG_ERROR("Meta-patch scan: %1%: %2%", title, msg.c_str());
  }
}

void MetaPLoader::load_metapatch(const char* path) {
  auto bank = std::make_unique<BankManager>();
  BankConverterInterface* converter = _dsp != nullptr ? _dsp->get_converter() : nullptr;
  // A bank without programs is refused, as post_load_check makes program 0 current.
  if (ZwpbFileOp::load_bank(path, *bank, converter, false) != 0 || bank->get_nbr_prog() < 1) return;
  // Ownership passes to the ring only if the push succeeds; with a full ring the unique_ptr frees
  // the bank and the request is lost.
  if (_bank_ring.push(bank.get())) bank.release();
}

void MetaPLoader::free_returned_banks() {
  BankManager* bank = nullptr;
  // A bank the audio thread made current reaches the host bridge here, on the main thread: the
  // bridge copies it into the adapter's buffer and tells the GUI and the host.
  while (_applied_ring.pop(bank)) {
    HostDspInterface* host = _dsp != nullptr ? _dsp->get_host() : nullptr;
    try {
      if (host != nullptr) host->update_bank(*bank);
    } catch (...) {
    }
    // The bank is freed even without a host or when update_bank throws, and the loop goes on with
    // the next one.
    delete bank;
  }
  while (_return_ring.pop(bank)) delete bank;
}

void MetaPLoader::post_load_check() {
  BankManager* bank = nullptr;
  BankManager* older = nullptr;
  // Only the latest bank counts; the others go back to be freed.
  while (_bank_ring.pop(bank)) {
    // With banks A, B and C waiting, A and B are sent back unused and C is applied.
    if (older != nullptr) _return_ring.push(older);
    older = bank;
  }
  if (older == nullptr) return;
  HostDspInterface* host = _dsp != nullptr ? _dsp->get_host() : nullptr;
  if (host != nullptr && older->get_nbr_prog() > 0) {
    // The program is set before the push, because once the push succeeds the main thread may free
    // the bank at any moment.
    host->set_program((*older)[0], PRIORITY);
    // The bank itself goes to the host bridge on the main thread's next pass.
    if (_applied_ring.push(older)) return;
  }
  // Reached without a host, with an empty bank or when the applied ring is full; the bank then
  // goes back without an update_bank call.
  _return_ring.push(older);
}

// Settings

int MetaPLoader::encode_map_key_content(basic::ConfKeyMulti& key, const MetaPMap& map) {
  try {
    key.clear();
    for (const auto& entry : map) {
      char name[32];
      // Each entry becomes a key named by its decimal program number with the path as content:
      // program 5 is stored under "5".
      std::snprintf(name, sizeof(name), "%d", entry.first);
      key.push_back(basic::ConfKeyData(name, entry.second));
    }
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

int MetaPLoader::decode_map_key_content(MetaPMap& map, const basic::ConfKeyMulti& key) {
  MetaPMap found;
  for (long i = 0; i < key.get_nbr_keys(); ++i) {
    const auto* data = dynamic_cast<const basic::ConfKeyData*>(&key.use_key(i));
    if (data == nullptr) continue;
    const auto* text = dynamic_cast<const basic::ConfKeyContentString*>(&data->use_content());
    if (text == nullptr) continue;
    const std::string name = data->get_name();
    char* end = nullptr;
    errno = 0;
    const long nbr = std::strtol(name.c_str(), &end, 10);
    // A name must start with a number that fits a non-negative int: "12" and "12x" both give 12,
    // while "abc" and "-3" are skipped. Of two keys with the same number, the later one wins.
    if (end == name.c_str() || errno == ERANGE || nbr < 0 || nbr > 0x7FFFFFFFL) continue;
    found[int(nbr)] = text->get_text();
  }
  // Unusable keys do not fail the call, so a node with no usable key leaves the map empty.
  map.swap(found);
  return 0;
}

int MetaPLoader::save_settings(basic::ConfKeyMulti& node) {
  basic::ConfKeyMulti key(KEY_NAME_0);
  const int ret = encode_map_key_content(key, _map);
  if (ret == 0) node.add_unique(key);
  return ret;
}

int MetaPLoader::load_settings(const basic::ConfKeyMulti& node) {
  const long pos = node.find_index_multi(KEY_NAME_0);
  // Settings without the key count as success and leave the current map alone.
  if (pos < 0) return 0;
  const auto* key = dynamic_cast<const basic::ConfKeyMulti*>(&node.use_key(pos));
  if (key == nullptr) return 0;
  return decode_map_key_content(_map, *key);
}

}  // namespace rezi
