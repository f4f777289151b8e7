/*
 * Tracks sample use in two places, the oscillator records and the key-sorted list of the current
 * bank, and asks the DSP to release a sample once neither needs it. A new bank is collected into
 * _pending_work, passed through the lock-free buffer and read into _pending_read, so the two
 * threads share no other working data. The audio side then compares it with the current list,
 * loads what was added, releases what was dropped and swaps the lists.
 */
#include "SampleBanker.h"

#include "SplDsp.h"
#include "basic/fnc.h"
#include "dsp/SplLoadObjInfo.h"
#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"

#include <algorithm>

SampleBanker::SampleBanker()
    : _bank_buf(std::make_unique<basic::LockFreeBuffer<PendingBank>>()),
      _pending_work(std::make_unique<PendingBank>()),
      _pending_read(std::make_unique<PendingBank>()) {
  // Each list holds at most MAX_BANK_SPL entries, so with this capacity filling them on the audio
  // thread doesn't allocate. All four need it, since _cur_list and _new_list swap their storage.
  for (auto* list_ptr : {&_cur_list, &_new_list, &_removed_list, &_added_list}) {
    list_ptr->reserve(MAX_BANK_SPL);
  }
}

void SampleBanker::copy_path(char* dst_ptr, const char* src_ptr) {
  basic::strncpy_0(dst_ptr, src_ptr != nullptr ? src_ptr : "", PATH_LEN);
}

const char* SampleBanker::get_sample_name(int osc) const {
  return _spl_dsp_ptr != nullptr ? _spl_dsp_ptr->sb_get_osc_sample_name(osc) : nullptr;
}

// True means the key is in use, yet the pointer handed out may still be null if its load gave
// none. Callers that want the object test both.
bool SampleBanker::is_spl_in_osc_list(long key, const dsp::SplLoadObjInfo** info_ptr_ptr) const {
  for (const OscRec& o : _osc_arr) {
    if (o._active && o._info._key == key) {
      if (info_ptr_ptr != nullptr) {
        *info_ptr_ptr = o._info._info_ptr;
      }
      return true;
    }
  }
  return false;
}

bool SampleBanker::is_spl_in_preset_list(const std::vector<SplInfo>& list, long key,
                                         const dsp::SplLoadObjInfo** info_ptr_ptr) {
  for (const SplInfo& s : list) {
    if (s._key == key) {
      if (info_ptr_ptr != nullptr) {
        *info_ptr_ptr = s._info_ptr;
      }
      return true;
    }
  }
  return false;
}

const dsp::SplLoadObjInfo* SampleBanker::set_sample(int osc, long key, const char* path_0) {
  if (_spl_dsp_ptr == nullptr || osc < 0 || osc >= NBR_OSC) {
    return nullptr;
  }
  OscRec& rec = _osc_arr[osc];
  // The old sample goes first, while the record still holds its key. Setting the same key again
  // skips this, so a sample in use isn't released and loaded anew.
  if (rec._active && rec._info._key != key) {
    release_osc(osc);
  }
  _spl_dsp_ptr->sb_set_osc(osc, key);
  const dsp::SplLoadObjInfo* info_ptr = nullptr;
  // Reuses the object known to the bank list or to an oscillator. An entry with a null pointer
  // doesn't count, so its load is requested again.
  if (!(is_spl_in_preset_list(_cur_list, key, &info_ptr) && info_ptr != nullptr) &&
      !(is_spl_in_osc_list(key, &info_ptr) && info_ptr != nullptr)) {
    info_ptr = _spl_dsp_ptr->sb_load_sample(key, osc, path_0);
  }
  // What the oscillator plays comes before the rest of the bank: a program waits for it.
  _spl_dsp_ptr->sb_load_first(key);
  if (SplProcGuiInterface* gui_ptr = _spl_dsp_ptr->sb_use_proc_gui()) {
    gui_ptr->set_osc_sample(osc, key, path_0);
  }
  rec._info._key = key;
  rec._info._chn_info = osc;
  copy_path(rec._info._path, info_ptr != nullptr ? info_ptr->get_pathname() : path_0);
  rec._info._info_ptr = info_ptr;
  rec._active = true;
  return info_ptr;
}

void SampleBanker::release_osc(int osc) {
  if (_spl_dsp_ptr == nullptr || osc < 0 || osc >= NBR_OSC) {
    return;
  }
  OscRec& rec = _osc_arr[osc];
  if (rec._active) {
    // Cleared before the search below, or this oscillator would find its own record and the sample
    // would never be released. If both oscillators play key 7, releasing one keeps the sample for
    // the other.
    rec._active = false;
    _spl_dsp_ptr->sb_release_osc(osc);
    const long key = long(rec._info._key);
    if (!is_spl_in_preset_list(_cur_list, key, nullptr) && !is_spl_in_osc_list(key, nullptr)) {
      _spl_dsp_ptr->sb_release_sample(key);
    }
  }
  if (SplProcGuiInterface* gui_ptr = _spl_dsp_ptr->sb_use_proc_gui()) {
    gui_ptr->set_osc_sample(osc, 0, nullptr);
  }
}

// The DSP pointer stays set. Discarding the buffer drops a bank that was handed over but not yet
// applied.
void SampleBanker::restore() {
  for (OscRec& o : _osc_arr) {
    o = OscRec();
  }
  _cur_list.clear();
  _new_list.clear();
  _removed_list.clear();
  _added_list.clear();
  _bank_buf->discard();
}

// The first program that names a key decides its path and oscillator; later ones are ignored. Once
// the table is full, new keys are dropped in program order, before any sorting.
void SampleBanker::add_unique(PendingBank& pending, std::int64_t key, int chn_info, const char* path_0) {
  for (int i = 0; i < pending._nbr_spl; ++i) {
    if (pending._spl_arr[i]._key == key) {
      return;
    }
  }
  if (pending._nbr_spl >= MAX_BANK_SPL) {
    return;
  }
  SplInfo& s = pending._spl_arr[pending._nbr_spl++];
  s._key = key;
  s._chn_info = chn_info;
  copy_path(s._path, path_0);
  s._info_ptr = nullptr;
}

void SampleBanker::enumerate_unique_id(const rezi::BankManager& bank, PendingBank& pending) {
  pending._valid = true;
  pending._nbr_spl = 0;
  for (int p = 0; p < bank.get_nbr_prog(); ++p) {
    const rezi::ProgramSlot& slot = bank[p];
    const long len = slot.get_extra_byte_size();
    // A chunk header alone takes 8 bytes, so a shorter block can't be parsed.
    if (len < 8) {
      continue;
    }
    const basic::IffChunk first(slot.use_extra_byte_buf(), len);
    // use_sample_set() is null for a chunk below 2056 bytes, so both sets can be read in full
    // below. A program that fails here is skipped and the others still count.
    if (_parser.parse_chunk(&first, len) != 0 || _parser.use_sample_set() == nullptr) {
      continue;
    }
    const std::uint8_t* spls_ptr = _parser.use_sample_set();
    for (int j = 0; j < NBR_OSC; ++j) {
      const std::uint8_t* set_ptr = spls_ptr + j * PresetChunk::SPL_SET_SIZE;
      char name[PATH_LEN];
      // The field may lack its NUL: the name ends at the field's end then.
      basic::strncpy_0(name, reinterpret_cast<const char*>(set_ptr + 4), PATH_LEN);
      // An empty name marks a set without a sample, whatever its key says.
      if (name[0] != '\0') {
        add_unique(pending, std::int64_t(rezi::be::read_u32(set_ptr)), j, name);
      }
    }
  }
  // diff_id_list and add_samples rely on ascending keys.
  std::sort(pending._spl_arr, pending._spl_arr + pending._nbr_spl,
            [](const SplInfo& a, const SplInfo& b) { return a._key < b._key; });
  // The views point into the bytes of the last parsed slot and must not outlive this call.
  _parser.clear();
}

void SampleBanker::reports_new_bank(const rezi::BankManager& bank) {
  enumerate_unique_id(bank, *_pending_work);
  _bank_buf->write(*_pending_work);
}

void SampleBanker::apply_new_bank() {
  // _valid tells a bank without samples, which must still release the old ones, from a record that
  // was never filled.
  if (_spl_dsp_ptr == nullptr || !_bank_buf->has_new_value() || !_bank_buf->read(*_pending_read) ||
      !_pending_read->_valid) {
    return;
  }
  _new_list.clear();
  _new_list.insert(_new_list.end(), _pending_read->_spl_arr, _pending_read->_spl_arr + _pending_read->_nbr_spl);
  diff_id_list();
  add_samples();
  remove_samples();
  _cur_list.swap(_new_list);
}

// Merges two lists sorted by key without duplicates. From 3, 5, 8 to 5, 9 it removes 3 and 8, adds
// 9, and lets 5 take over its loaded object and path.
void SampleBanker::diff_id_list() {
  _removed_list.clear();
  _added_list.clear();
  auto cur = _cur_list.begin();
  auto nxt = _new_list.begin();
  while (cur != _cur_list.end() || nxt != _new_list.end()) {
    if (nxt == _new_list.end() || (cur != _cur_list.end() && cur->_key < nxt->_key)) {
      _removed_list.push_back(*cur++);
    } else if (cur == _cur_list.end() || nxt->_key < cur->_key) {
      _added_list.push_back(*nxt++);
    } else {
      nxt->_info_ptr = cur->_info_ptr;
      copy_path(nxt->_path, cur->_path);
      ++cur;
      ++nxt;
    }
  }
}

// Results go into _new_list, which becomes the current list; _added_list holds mere copies. Both
// are in key order, so the search resumes at pos and one pass is enough.
void SampleBanker::add_samples() {
  auto pos = _new_list.begin();
  for (const SplInfo& added : _added_list) {
    pos = std::find_if(pos, _new_list.end(), [&](const SplInfo& s) { return s._key == added._key; });
    if (pos == _new_list.end()) {
      break;
    }
    const dsp::SplLoadObjInfo* info_ptr = nullptr;
    if (!(is_spl_in_osc_list(long(added._key), &info_ptr) && info_ptr != nullptr)) {
      info_ptr = _spl_dsp_ptr->sb_load_sample(long(added._key), added._chn_info, added._path);
    }
    pos->_info_ptr = info_ptr;
    if (info_ptr != nullptr) {
      copy_path(pos->_path, info_ptr->get_pathname());
    }
  }
}

void SampleBanker::remove_samples() {
  for (const SplInfo& removed : _removed_list) {
    // A sample an oscillator still plays stays loaded; release_osc releases it later, when the
    // current list no longer has its key.
    if (!is_spl_in_osc_list(long(removed._key), nullptr)) {
      _spl_dsp_ptr->sb_release_sample(long(removed._key));
    }
  }
}
