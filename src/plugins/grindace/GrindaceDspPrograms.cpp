// The DSP object's programs, bank hand-over and state image.
#include "grindace/GrindaceDsp.h"

#include <algorithm>

#include "basic/LockFreeBuffer.h"
#include "rezi/ProgramSlot.h"

void GrindaceDsp::update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) {
  buffer.read_with([this](rezi::BankManager& fresh) { _bank.use_prog_list().swap(fresh.use_prog_list()); });
}

void GrindaceDsp::do_get_program(rezi::ProgramSlot& prog) { PluginInternal::do_get_program_parameters(prog); }

void GrindaceDsp::do_set_program(const rezi::ProgramSlot& prog) {
  if (!_init_flag) return;
  const int nbr = std::min(prog.get_nbr_param(), int(NBR_PARAM));
  for (int i = 0; i < nbr; ++i) {
    float s = prog.get_param(i);
    if (!rezi::NormalizedParamInterface::sanitize_norm(s)) continue;
    rezi::NormalizedParamInterface& p = use_param(i);
    if (s != p.get_val_norm()) p.set_val_norm(s);
  }
}

int GrindaceDsp::read_from_memory(const std::uint8_t* /*data*/, std::int64_t /*nbr_bytes*/) { return -1; }

int GrindaceDsp::write_to_memory(std::uint8_t* /*data*/) const { return -1; }

std::int64_t GrindaceDsp::get_object_size() const { return 0; }
