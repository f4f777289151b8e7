/*
 * Declares, without implementing them, the calls that change parameters and programs, each with a
 * priority beside its target; reserve_param() and release_param() take the same index and
 * priority.
 */
#pragma once

namespace rezi {

// A declaration is enough, as the slot is only passed by reference.
class ProgramSlot;

// The command surface through which the MIDI manager changes parameters and programs.
class PluginCmdInterface {
public:
  virtual ~PluginCmdInterface() = default;

  virtual bool is_param_free(int index, int priority) = 0;
  virtual bool reserve_param(int index, int priority) = 0;
  virtual void release_param(int index, int priority) = 0;
  virtual bool set_param_pi(long index, float norm_value, int priority) = 0;
  virtual void set_param_host(long index, float norm_value, int priority) = 0;
  virtual bool set_param_pi_and_host(long index, float norm_value, int priority) = 0;
  virtual void set_program_pi_and_host(const ProgramSlot& prog, int priority, bool release_after,
                                       bool notify_host) = 0;
};

}  // namespace rezi
