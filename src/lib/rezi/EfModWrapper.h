#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>

#include "rezi/ModDest.h"
#include "rezi/ModDestContainerInterface.h"
#include "rezi/ModWrapperBase.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamEfAmt.h"

namespace rezi {

class PluginInternal;

// The envelope-follower input of a modulatable value: its destination sits on one of the
// follower channels, and once per tick it turns the value of that channel's source into
// source value x amount. The amount is a parameter of its own, which init creates and
// registers. While the amount is 0.001 or less in magnitude the destination is inactive,
// the output 0 and the listener is told only of the change.
class EfModWrapper : public NotifierInterface,
                     public NotifiedInterface,
                     public ModWrapperBase,
                     public ModDestContainerInterface {
public:
  EfModWrapper();
  ~EfModWrapper() override = default;
  EfModWrapper(const EfModWrapper&) = delete;
  EfModWrapper& operator=(const EfModWrapper&) = delete;

  void init(const std::string& name, PluginInternal& plugin, int index);
  void set_default_state();
  void set_poly_mode(bool poly_flag);

  int get_nbr_dest() const override { return 1; }
  const ModDest& use_dest(int /*index*/) const override { return _dest; }
  ModDest& use_dest(int /*index*/) override { return _dest; }
  // Any thread: only marks the amount to be read again at the next tick.
  void notify(NotifierInterface& source) override;
  void mod_value_changed(ModDest* /*dest_ptr*/) override {}
  void dest_connection_changed(ModDest* /*dest_ptr*/) override {}

  // A tick would change nothing: no amount change pending, the input off and its output and
  // destination at rest, no probe.
  bool is_idle() const {
    return !_amt_changed_flag.load(std::memory_order_relaxed) && std::fabs(double(_amount)) <= double(0.001f)
           && !_dest.is_active() && _val == 0.0f && _mod_val == 0.0f && use_probe() == nullptr;
  }
  // The part of is_idle() that other threads and the destination's channel change, in one word
  // that is 0 when nothing is pending (read without a branch per term).
  std::uintptr_t get_pending_word() const {
    return std::uintptr_t(_amt_changed_flag.load(std::memory_order_relaxed)) | std::uintptr_t(_dest.is_active())
           | reinterpret_cast<std::uintptr_t>(use_probe());
  }

  ParamEfAmt* _amt_ptr = nullptr;

protected:
  void do_tick(int nbr_spl, float& val, float& amount) override;

private:
  ModDest _dest;
  std::atomic<bool> _amt_changed_flag{true};
};

}  // namespace rezi
