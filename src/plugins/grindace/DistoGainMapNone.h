#pragma once
// Compensation of the types that need none: always 1.

class DistoGainMapNone {
public:
  float get_gain(float /*pre_gain*/, float /*add_param*/) const { return 1.0f; }
};
