#pragma once
// The link between the background loader and one client: a ring towards the loader and one
// back, 128 slots each (at most 127 waiting messages). A message posted into a full ring is
// dropped.

#include "basic/BkgLoadMsg.h"
#include "basic/LockFreeRingFifo.h"

namespace basic {

class BkgLoadBidiPort {
public:
  static constexpr long RING_SIZE = 128;

  using Ring = LockFreeRingFifo<BkgLoadMsg>;

  BkgLoadBidiPort() : _cli_to_svr(RING_SIZE), _svr_to_cli(RING_SIZE) {}
  virtual ~BkgLoadBidiPort() = default;

  Ring& use_cli_to_svr() { return _cli_to_svr; }
  const Ring& use_cli_to_svr() const { return _cli_to_svr; }
  Ring& use_svr_to_cli() { return _svr_to_cli; }
  const Ring& use_svr_to_cli() const { return _svr_to_cli; }

private:
  Ring _cli_to_svr;
  Ring _svr_to_cli;
};

}  // namespace basic
