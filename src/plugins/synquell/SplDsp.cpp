/*
 * Tracks which samples are in use and joins three sides: requests queued by other threads, the
 * background loader, and the voices with their oscillators. check_events drains the queues and
 * passes oscillator requests to the banker, which works back through the sb_ methods on the two
 * tables, one of samples and one of oscillators. The loader's answers come in through
 * do_report_sample_status, which updates the sample table before telling voices and editor.
 * Changes to an oscillator or a sample set a dirty flag, so one block start publishes at most one
 * copy of the oscillators' state, which get_osc_sample_info merges with the program requests still
 * waiting.
 */
#include "SplDsp.h"

#include "SampleBanker.h"
#include "SampleLoadObj.h"
#include "basic/fnc.h"
#include "dsp/SplLoadObjInfo.h"

// Each OscSampleInfo holds two paths of 1024 bytes, so the working and reading copies are
// allocated once here and reused by every publish, queue and read.
SplDsp::SplDsp(SplVoiceOscInterface& voices, SampleBanker& banker)
    : _voices(voices),
      _banker(banker),
      _rescan_fifo(FIFO_SIZE),
      _load_fifo(FIFO_SIZE),
      _prog_fifo(FIFO_SIZE),
      _osc_info_work(std::make_unique<OscSampleInfo>()),
      _osc_info_buf(std::make_unique<basic::LockFreeBuffer<OscSampleInfo> >()),
      _osc_info_read(std::make_unique<OscSampleInfo>()),
      _prog_queued_work(std::make_unique<OscSampleInfo>()),
      _prog_queued_buf(std::make_unique<basic::LockFreeBuffer<OscSampleInfo> >()),
      _prog_queued_read(std::make_unique<OscSampleInfo>()) {}

void SplDsp::publish_osc_sample_info() {
  OscSampleInfo& info = *_osc_info_work;
  for (int i = 0; i < NBR_OSC; ++i) {
    const char* name_0 = sb_get_osc_sample_name(i);
    info._seq_arr[i] = _applied_seq_arr[i];
    info._set_arr[i] = _osc_arr[i]._set;
    info._key_arr[i] = _osc_arr[i]._key;
    basic::strncpy_0(info._name_arr[i], name_0 != nullptr ? name_0 : "", PATH_LEN);
  }
  _osc_info_buf->write(info);
  _osc_info_dirty_flag = false;
}

// The lock covers the two reading copies, which all readers share.
void SplDsp::get_osc_sample_info(OscSampleInfo& info) {
  const std::lock_guard<std::mutex> lock(_osc_info_mutex);
  _osc_info_buf->read(*_osc_info_read);  // keeps the last copy when nothing new waits
  _prog_queued_buf->read(*_prog_queued_read);
  info = *_osc_info_read;
  const OscSampleInfo& queued = *_prog_queued_read;
  for (int i = 0; i < NBR_OSC; ++i) {
    // A queued entry wins only while its number is higher. With request 4 queued and 3 applied,
    // the queued sample is given; once 4 is applied the numbers are equal and the published state
    // counts, including later changes by the editor.
    if (queued._seq_arr[i] > info._seq_arr[i]) {
      info._seq_arr[i] = queued._seq_arr[i];
      info._set_arr[i] = queued._set_arr[i];
      info._key_arr[i] = queued._key_arr[i];
      basic::strncpy_0(info._name_arr[i], queued._name_arr[i], PATH_LEN);
    }
  }
}

// A null path becomes an empty one, which apply_request takes as a release.
void SplDsp::fill_request(LoadRequest& req, int osc, long key, const char* path_0) {
  req._osc = osc;
  req._key = key;
  basic::strncpy_0(req._path, path_0 != nullptr ? path_0 : "", PATH_LEN);
}

bool SplDsp::do_set_sample(int osc, long key, const char* path_0) {
  LoadRequest req;
  fill_request(req, osc, key, path_0);
  return _load_fifo.push(req);  // a full ring drops the request
}

bool SplDsp::queue_program_sample(int osc, long key, const char* path_0) {
  LoadRequest req;
  fill_request(req, osc, key, path_0);
  // A failed push leaves a gap in the numbers, which does no harm: they are only compared for
  // order.
  req._seq = ++_prog_seq;
  if (!_prog_fifo.push(req)) {
    return false;
  }
  if (osc >= 0 && osc < NBR_OSC) {
    // The working copy keeps the last queued sample of both oscillators, so writing it for one
    // still carries the other's. It is written only after the push succeeded, so readers are not
    // shown a request that was refused.
    OscSampleInfo& queued = *_prog_queued_work;
    queued._seq_arr[osc] = req._seq;
    queued._set_arr[osc] = (req._path[0] != '\0');
    queued._key_arr[osc] = req._key;
    basic::strncpy_0(queued._name_arr[osc], req._path, PATH_LEN);
    _prog_queued_buf->write(queued);
  }
  return true;
}

// When the ring is full the key is lost, but the flag makes the next check_events retry every
// FAILED sample.
void SplDsp::do_rescan_sample(long key) {
  if (!_rescan_fifo.push(key)) {
    _rescan_all_flag.store(true, std::memory_order_release);
  }
}

void SplDsp::do_rescan_all_bad_samples() { _rescan_all_flag.store(true, std::memory_order_release); }

void SplDsp::check_events() {
  if (_bkg_ptr != nullptr) {
    _bkg_ptr->check_events();
  }
  std::int64_t key = 0;
  while (_rescan_fifo.pop(key)) {
    dsp_rescan_sample(long(key));
  }
  // The flag is cleared before the rescan, so a request that arrives during it is kept for the
  // next block.
  if (_rescan_all_flag.exchange(false, std::memory_order_acq_rel)) {
    dsp_rescan_all_bad_samples();
  }
  _banker.apply_new_bank();
  LoadRequest& req = _popped;
  while (_prog_fifo.pop(req)) {
    apply_request(req);
    if (req._osc >= 0 && req._osc < NBR_OSC) {
      // The number is recorded even if the banker changed nothing, and the flag gets it published;
      // otherwise readers would go on preferring the queued copy.
      _applied_seq_arr[req._osc] = req._seq;
      _osc_info_dirty_flag = true;
    }
  }
  while (_load_fifo.pop(req)) {
    apply_request(req);
  }
  if (_osc_info_dirty_flag) {
    publish_osc_sample_info();
  }
}

void SplDsp::apply_request(const LoadRequest& req) {
  if (req._osc < 0 || req._osc >= NBR_OSC) {
    return;
  }
  if (req._path[0] == '\0') {
    _banker.release_osc(req._osc);
  } else {
    _banker.set_sample(req._osc, long(req._key), req._path);
  }
}

void SplDsp::restore() {
  _bkg_ptr = nullptr;
  _gui_ptr = nullptr;
  _loader_ptr = nullptr;
  clear_sample_array();
  clear_osc_array();
}

// The key is read from the request record, so the record must stay valid while the entry is in
// use. A free entry has no record, hence the test of _in_use first.
SplDsp::SplEntry* SplDsp::find_entry(long key) {
  for (SplEntry& e : _spl_arr) {
    if (e._in_use && e._info_ptr->get_key() == key) {
      return &e;
    }
  }
  return nullptr;
}

const SplDsp::SplEntry* SplDsp::find_entry(long key) const { return const_cast<SplDsp*>(this)->find_entry(key); }

SplDsp::SplEntry* SplDsp::allocate_if_missing(const dsp::SplLoadObjInfo& info) {
  SplEntry* e_ptr = find_entry(info.get_key());
  if (e_ptr != nullptr) {
    return e_ptr;
  }
  for (SplEntry& e : _spl_arr) {
    if (!e._in_use) {
      e._in_use = true;
      e._info_ptr = &info;
      e._status = SplStatus_LOADING;
      e._obj_ptr = nullptr;
      return &e;
    }
  }
  return nullptr;
}

// The object is replaced only on AVAILABLE, so a failed reload leaves an earlier loaded object in
// place. A report for a key no longer tracked is ignored.
void SplDsp::store_sample_status(long key, SplStatus status, SampleLoadObj* obj_ptr) {
  SplEntry* e_ptr = find_entry(key);
  if (e_ptr != nullptr) {
    e_ptr->_status = status;
    if (status == SplStatus_AVAILABLE) {
      e_ptr->_obj_ptr = obj_ptr;
    }
  }
}

// Both oscillators may be set to the same key, so the loop does not stop at the first match.
void SplDsp::report_sample_status_to_osc(long key, SplStatus status, SampleLoadObj* obj_ptr) const {
  for (int i = 0; i < NBR_OSC; ++i) {
    if (_osc_arr[i]._set && _osc_arr[i]._key == key) {
      if (status == SplStatus_AVAILABLE && obj_ptr != nullptr) {
        _voices.set_osc_sample_data(i, *obj_ptr);
      }
      if (_gui_ptr != nullptr) {
        _gui_ptr->report_osc_sample_status(i, key, status);
      }
    }
  }
}

void SplDsp::report_global_sample_status_to_gui() const {
  if (_gui_ptr == nullptr) {
    return;
  }
  int glob = SplProcGuiInterface::GlobStatus_OK;
  for (const SplEntry& e : _spl_arr) {
    if (e._in_use && e._status == SplStatus_FAILED) {
      glob = SplProcGuiInterface::GlobStatus_FAILED;
    }
  }
  _gui_ptr->report_global_sample_status(glob);
}

// The table is updated first because the global status is worked out from it.
void SplDsp::do_report_sample_status(long key, SplStatus status, SampleLoadObj* obj_ptr) {
  store_sample_status(key, status, obj_ptr);
  _osc_info_dirty_flag = true;
  report_sample_status_to_osc(key, status, obj_ptr);
  report_global_sample_status_to_gui();
}

void SplDsp::clear_sample_array() {
  for (SplEntry& e : _spl_arr) {
    e = SplEntry();
  }
}

void SplDsp::clear_osc_array() {
  for (OscEntry& o : _osc_arr) {
    o = OscEntry();
  }
}

void SplDsp::dsp_rescan_sample(long key) {
  SplEntry* e_ptr = find_entry(key);
  if (e_ptr == nullptr || _bkg_ptr == nullptr) {
    return;
  }
  bool sent_flag = false;
  const dsp::SplLoadObjInfo& info = *e_ptr->_info_ptr;
  // The result and sent_flag are not used: the entry already has its record, and if the request
  // was not sent a FAILED entry stays FAILED, so a later rescan picks it up again.
  _bkg_ptr->load(key, info.get_pathname(), info.get_chn_info(), sent_flag);
}

void SplDsp::dsp_rescan_all_bad_samples() {
  for (SplEntry& e : _spl_arr) {
    if (e._in_use && e._status == SplStatus_FAILED) {
      dsp_rescan_sample(e._info_ptr->get_key());
    }
  }
}

// osc must be in 0 to NBR_OSC - 1. A sample already loaded is handed over at once; for one still
// loading, report_sample_status_to_osc does it when the loader answers.
void SplDsp::sb_set_osc(int osc, long key) {
  _osc_info_dirty_flag = true;
  _osc_arr[osc]._key = key;
  _osc_arr[osc]._set = true;
  const SplEntry* e_ptr = find_entry(key);
  if (e_ptr != nullptr && e_ptr->_obj_ptr != nullptr) {
    _voices.set_osc_sample_data(osc, *e_ptr->_obj_ptr);
    if (_gui_ptr != nullptr) {
      _gui_ptr->report_osc_sample_status(osc, key, SplStatus_AVAILABLE);
    }
  }
}

// The sample itself stays tracked until sb_release_sample, so another oscillator can go on using
// it.
void SplDsp::sb_release_osc(int osc) {
  _osc_info_dirty_flag = true;
  _voices.clear_osc_sample_data(osc);
  _osc_arr[osc]._set = false;
}

void SplDsp::sb_release_sample(long key) {
  _osc_info_dirty_flag = true;
  if (_bkg_ptr != nullptr) {
    _bkg_ptr->dispose(key);
  }
  SplEntry* e_ptr = find_entry(key);
  if (e_ptr != nullptr) {
    *e_ptr = SplEntry();
  }
}

const dsp::SplLoadObjInfo* SplDsp::sb_load_sample(long key, int chn_info, const char* path_0) {
  const SplEntry* known_ptr = find_entry(key);
  if (known_ptr != nullptr) {
    if (known_ptr->_status == SplStatus_FAILED) {
      dsp_rescan_sample(key);  // a new use request retries a failed sample
    }
    return known_ptr->_info_ptr;
  }
  const dsp::SplLoadObjInfo* info_ptr = nullptr;
  bool sent_flag = false;
  // Room in the table is checked before the request is made, so allocate_if_missing finds a free
  // entry below. With 64 samples tracked, a new key is not sent to the loader and ends as FAILED.
  if (_bkg_ptr != nullptr && get_nbr_tracked_samples() < NBR_SPL) {
    info_ptr = _bkg_ptr->load(key, path_0, chn_info, sent_flag);
  }
  if (info_ptr == nullptr) {
    // No entry exists to hold the status, so only the oscillators set to this key hear of it and
    // the global status is unchanged.
    report_sample_status_to_osc(key, SplStatus_FAILED, nullptr);
    return nullptr;
  }
  SplEntry* e_ptr = allocate_if_missing(*info_ptr);
  if (!sent_flag) {
    e_ptr->_status = SplStatus_FAILED;
    report_sample_status_to_osc(key, SplStatus_FAILED, nullptr);
    report_global_sample_status_to_gui();
  }
  return info_ptr;
}

void SplDsp::sb_load_first(long key) {
  const SplEntry* e_ptr = find_entry(key);
  if (_bkg_ptr != nullptr && e_ptr != nullptr && e_ptr->_obj_ptr == nullptr &&
      (e_ptr->_status == SplStatus_LOADING || e_ptr->_status == SplStatus_MISSING)) {
    _bkg_ptr->load_first(key);
  }
}

// The pointer belongs to the loaded object or the request record, so it must be copied before the
// sample is released. The object's path comes first because loading may have replaced it with the
// candidate that opened.
const char* SplDsp::sb_get_osc_sample_name(int osc) const {
  if (osc < 0 || osc >= NBR_OSC || !_osc_arr[osc]._set) {
    return nullptr;
  }
  const SplEntry* e_ptr = find_entry(long(_osc_arr[osc]._key));
  if (e_ptr == nullptr) {
    return nullptr;
  }
  if (e_ptr->_obj_ptr != nullptr) {
    return e_ptr->_obj_ptr->get_pathname().c_str();
  }
  return e_ptr->_info_ptr->get_pathname();
}

SplStatus SplDsp::get_sample_status(long key) const {
  const SplEntry* e_ptr = find_entry(key);
  return e_ptr == nullptr ? SplStatus_INVALID : e_ptr->_status;
}

int SplDsp::get_nbr_tracked_samples() const {
  int n = 0;
  for (const SplEntry& e : _spl_arr) {
    n += e._in_use ? 1 : 0;
  }
  return n;
}

// A sample being reloaded while its earlier object is kept does not count as pending, nor does a
// key that is not tracked.
bool SplDsp::is_osc_sample_pending() const {
  for (const OscEntry& o : _osc_arr) {
    if (!o._set) continue;
    const SplEntry* e_ptr = find_entry(long(o._key));
    if (e_ptr != nullptr && e_ptr->_obj_ptr == nullptr &&
        (e_ptr->_status == SplStatus_LOADING || e_ptr->_status == SplStatus_MISSING)) {
      return true;
    }
  }
  return false;
}
