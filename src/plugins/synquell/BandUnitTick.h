#pragma once
// A band unit's tick in two parts: its parameters' (tick_params, true when one of them had
// anything to do), then its own (tick_state). The parameters read nothing that the units'
// own ticks write, so the effect ticks the parameters of all the bands first and passes over
// those that rest (see rezi::ParamWake); tick does both, in that order.
template <class Unit>
class BandUnitTick {
public:
  void tick(long len) {
    Unit& u = static_cast<Unit&>(*this);
    u.tick_params(len);
    u.tick_state(len);
  }
};
