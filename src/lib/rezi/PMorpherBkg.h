#pragma once

#include <cstdint>

#include "basic/LockFreeRingFifo.h"
#include "rezi/BkgInterface.h"
#include "rezi/ProgramSlot.h"

namespace rezi {

class DspInterface;

enum PMorpherBkgMsg : std::int32_t { PMorpherBkgMsg_START = 0, PMorpherBkgMsg_END = 1 };

// The ring from the morpher (audio thread) to its background side (main thread).
class PMorpherBkgPort {
public:
  enum { CAPACITY = 128 };
  virtual ~PMorpherBkgPort() = default;
  basic::LockFreeRingFifo<PMorpherBkgMsg> _fifo{CAPACITY};
};

// The morpher's background side, on the adapter's 10 ms timer: learns from the ring when a
// morph starts and ends and, while one runs and once after its end, tells the host (priority
// 160) every parameter whose value changed since its previous pass.
class PMorpherBkg : public BkgInterface {
public:
  enum State { State_MORPHING = 0, State_ENDED = 1, State_IDLE = 2 };
  enum { PRIORITY = 160 };

  PMorpherBkg() = default;
  ~PMorpherBkg() override = default;

  void init();
  void restore();

  // Audio thread: the ring's only producer. A message that finds the ring full is dropped.
  void send_message(PMorpherBkgMsg msg) { _port._fifo.push(msg); }

  // Main thread: the ring's only consumer.
  bool read_queue(PMorpherBkgMsg& last);
  void refresh_host();
  void refresh_internal();

  int get_state() const { return _state; }

protected:
  void do_process() override;
  DspInterface* do_get_dsp() const override { return _dsp; }
  void do_set_dsp(DspInterface& dsp) override { _dsp = &dsp; }

private:
  void pass();

  PMorpherBkgPort _port;
  int _state = State_IDLE;
  DspInterface* _dsp = nullptr;
  ProgramSlot _known;
  bool _resync = false;
  bool _first_sync = false;  // the resync of init, before anything was reported
};

}  // namespace rezi
