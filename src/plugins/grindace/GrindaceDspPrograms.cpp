// The DSP object's programs, bank hand-over and state image.
#include "grindace/GrindaceDsp.h"

#include <cmath>
#include <stdexcept>
#include <thread>

#include "basic/LockFreeBuffer.h"
#include "grindace/GrindaceBankConverter.h"
#include "grindace/PresetChunk.h"
#include "grindace/StateChunk.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ProgramSlot.h"
#include "zolt/zdbg/Log.h"

namespace {

// Hidden parameters of the keyboard-morph part, in their registration order.
constexpr int HP_TESS_MODE = 0;
constexpr int HP_TESS_CHN = 1;
constexpr int HP_TESS_OFFSET = 2;
constexpr int HP_TESS_SENSIT = 3;
constexpr int HP_TESS_TIME = 4;

bool fits_room(const rezi::BankManager& bank) {
  if (bank.get_nbr_prog() != StateChunk::NBR_PROG) return false;
  for (int i = 0; i < bank.get_nbr_prog(); ++i) {
    if (!StateChunk::fits_room(bank[i])) return false;
  }
  return true;
}

}  // namespace

// Audio thread. A bank of another size than 12 programs, or with a program larger than the
// reserved room, is dropped: the copy never allocates. The bank is always taken from the buffer
// (an adapter may drop what is left there); while the main thread is copying the live bank for
// a save, it waits in _bank_next and goes live at a later block.
void GrindaceDsp::update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) {
  // A restore's count read before the take: seeing it means the take got that restore's bank
  // or a later one.
  const std::uint64_t epoch = _handed_epoch.load(std::memory_order_acquire);
  bool taken = false;
  buffer.read_with([this, &taken](rezi::BankManager& fresh) {
    if (!fits_room(fresh)) return;
    for (int i = 0; i < NBR_PROG; ++i) _bank_next[i] = fresh[i];
    taken = true;
  });
  if (taken) {
    if (_converter != nullptr) _converter->convert_bank(_bank_next);
    _bank_next_flag = true;
    _bank_next_epoch = epoch;
  }
  apply_next_bank();
}

// Audio thread: the waiting bank's programs are swapped in, never copied here.
void GrindaceDsp::apply_next_bank_waiting() {
  _bank_taking_flag.store(true, std::memory_order_seq_cst);
  if (_bank_reading_flag.load(std::memory_order_seq_cst)) {
    _bank_taking_flag.store(false, std::memory_order_release);
    return;
  }
  _bank.use_prog_list().swap(_bank_next.use_prog_list());
  _bank_next_flag = false;
  _live_epoch.store(_bank_next_epoch, std::memory_order_release);
  _bank_taking_flag.store(false, std::memory_order_release);
}

// Main thread, the adapter having just put the bank in the buffer. Counted after that write:
// a take that sees the count got this bank or a later one. The restore's own bank (_bank_main
// itself, coming back through the host bridge) is counted by read_from_memory.
void GrindaceDsp::bank_handed_over(const rezi::BankManager& bank) {
  if (!_init_flag || &bank == &_bank_main || !fits_room(bank)) return;
  _bank_main = bank;
  if (_converter != nullptr) _converter->convert_bank(_bank_main);
  _handed_epoch.fetch_add(1, std::memory_order_release);  // the main thread is its only writer
}

// Main thread. Spins only while the audio thread swaps a waiting bank in.
void GrindaceDsp::copy_bank_for_save(rezi::BankManager& bank) const {
  if (_live_epoch.load(std::memory_order_acquire) < _handed_epoch.load(std::memory_order_relaxed)) {
    bank = _bank_main;
    return;
  }
  for (;;) {
    _bank_reading_flag.store(true, std::memory_order_seq_cst);
    if (!_bank_taking_flag.load(std::memory_order_seq_cst)) break;
    _bank_reading_flag.store(false, std::memory_order_seq_cst);
    std::this_thread::yield();
  }
  bank = _bank;
  _bank_reading_flag.store(false, std::memory_order_release);
}

bool GrindaceDsp::write_chunk_v0(rezi::ProgramSlot& prog) const { return PresetChunk::write_v0(prog); }

void GrindaceDsp::do_get_program(rezi::ProgramSlot& prog) {
  prog.set_nbr_param(NBR_PARAM);
  for (int i = 0; i < NBR_PARAM; ++i) prog.set_param(i, get_param_ref(i).get_val_norm());
  prog.set_extra_byte_size(PresetChunk::get_max_size());
  write_chunk_v0(prog);
}

// A program change from the framework: a refused program is logged and changes nothing.
void GrindaceDsp::do_set_program(const rezi::ProgramSlot& prog) {
  if (!_init_flag) return;
  try {
    apply_program_morphable_only(prog);
  } catch (const std::runtime_error& e) {
    ZOLT_LOG_ERROR("%1%", e.what());
  }
}

void GrindaceDsp::apply_program_full(const rezi::ProgramSlot& prog) {
  apply_program(prog, false, "GrindaceDsp::apply_program_full () : wrong preset version.");
}

void GrindaceDsp::apply_program_morphable_only(const rezi::ProgramSlot& prog) {
  apply_program(prog, true, "GrindaceDsp::apply_program_morphable_only () : wrong preset version.");
}

// A NaN in the program is refused like a converter's refusal: nothing changes.
void GrindaceDsp::apply_program(const rezi::ProgramSlot& prog, bool morphable_only, const char* what) {
  rezi::ProgramSlot local(prog);
  if (_converter == nullptr || !_converter->convert_prog(local)) throw std::runtime_error(what);
  for (int i = 0; i < NBR_PARAM; ++i) {
    if (std::isnan(local.get_param(i))) throw std::runtime_error(what);
  }
  for (int i = 0; i < NBR_PARAM; ++i) {
    rezi::NormalizedParamInterface& p = get_param_ref(i);
    if (morphable_only && !p.is_morphable()) continue;
    const float v = local.get_param(i);
    if (v != p.get_val_norm()) p.set_val_norm(v);
  }
}

std::int64_t GrindaceDsp::get_object_size() const { return StateChunk::get_max_size(); }

int GrindaceDsp::write_to_memory(std::uint8_t* data) const {
  if (!_init_flag || data == nullptr) return -1;
  auto* self = const_cast<GrindaceDsp*>(this);
  rezi::ProgramSlot cur;
  cur.set_name(get_program_name());
  self->do_get_program(cur);

  rezi::HPDspMgr& hp = self->use_hp_dsp_mgr();
  const int nbr_hp = hp.get_nbr_param();
  auto val = [&](int n, double def) { return n < nbr_hp ? hp.use_param_ref(n).get_val() : def; };
  GrindaceStateTess tess;
  tess._midi_chn = val(HP_TESS_CHN, -1);
  tess._mode = val(HP_TESS_MODE, 0);
  tess._sensit = float(val(HP_TESS_SENSIT, 1));
  tess._offset = val(HP_TESS_OFFSET, -1);
  tess._time = float(val(HP_TESS_TIME, 2));
  GrindaceStateMisc misc;
  misc._oversampling = get_oversampling_flag();
  misc._spectrum_in = nbr_hp > HP_SPECTRUM_INPUT && hp.use_param_ref(HP_SPECTRUM_INPUT).get_val_norm() >= 0.5f;
  misc._spectrum_out = nbr_hp > HP_SPECTRUM_OUTPUT && hp.use_param_ref(HP_SPECTRUM_OUTPUT).get_val_norm() >= 0.5f;

  rezi::BankManager bank(0);
  copy_bank_for_save(bank);
  const int ret = GrindaceStateCodec::write_state(data, long(get_object_size()), cur, bank, tess, misc);
  if (ret != 0) ZOLT_LOG_ERROR("GrindaceDsp: the state image could not be written (code %1%)", ret);
  return ret;
}

// The whole image is read and checked into a copy first: every failure but -5 (no "Tess") and
// -6 (no "Misc") leaves the instance as it was; those two apply what came before them.
int GrindaceDsp::read_from_memory(const std::uint8_t* data, std::int64_t nbr_bytes) {
  if (!_init_flag || data == nullptr || nbr_bytes <= 0 || nbr_bytes > 0x7FFFFFFF) {
    ZOLT_LOG_ERROR("GrindaceDsp: host state of %1% bytes refused", nbr_bytes);
    return -4;
  }
  GrindaceStateData state;
  const int ret = GrindaceStateCodec::read_state(data, long(nbr_bytes), state);
  if (ret != 0 && ret != -5 && ret != -6) {
    ZOLT_LOG_ERROR("GrindaceDsp: host state refused (code %1%, %2% bytes)", ret, nbr_bytes);
    return ret;
  }
  try {
    apply_program_full(state._cur_prog);
  } catch (const std::runtime_error& e) {
    ZOLT_LOG_ERROR("%1%", e.what());
    return -1;
  }
  set_program_name(state._cur_prog.get_name());

  // The audio thread takes the bank through the host's buffer; until then a save writes it
  // from here.
  _bank_main = state._bank;
  if (_host != nullptr) {
    _host->update_bank(_bank_main);
    _handed_epoch.fetch_add(1, std::memory_order_release);  // the main thread is its only writer
  }

  rezi::HPDspMgr& hp = use_hp_dsp_mgr();
  const int nbr_hp = hp.get_nbr_param();
  auto set = [&](int n, double v) {
    if (n >= nbr_hp) return;
    rezi::NormalizedParamInterface& param = hp.use_param_ref(n);
    use_hp_dsp_cmd().set_param(n, param.normalize_val(v));
  };
  if (state._has_tess) {
    set(HP_TESS_CHN, state._tess._midi_chn);
    set(HP_TESS_MODE, state._tess._mode);
    set(HP_TESS_SENSIT, state._tess._sensit);
    set(HP_TESS_OFFSET, state._tess._offset);
    set(HP_TESS_TIME, state._tess._time);
  }
  if (state._has_misc) {
    notify_oversampling(state._misc._oversampling);
    if (nbr_hp > HP_SPECTRUM_OUTPUT) {
      use_hp_dsp_cmd().set_param(HP_SPECTRUM_INPUT, state._misc._spectrum_in ? 1.0f : 0.0f);
      use_hp_dsp_cmd().set_param(HP_SPECTRUM_OUTPUT, state._misc._spectrum_out ? 1.0f : 0.0f);
    }
  }
  if (ret != 0) ZOLT_LOG_ERROR("GrindaceDsp: host state without its %1% block", ret == -5 ? "Tess" : "Misc");
  return ret;
}
