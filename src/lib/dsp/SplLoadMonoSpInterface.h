#pragma once
// A sample file reader that feeds the mip-map builder: the provider interface plus opening.

#include "dsp/SampleMipMapper.h"

namespace dsp {

template <class SD>
class SplLoadMonoSpInterface : public SampleMipMapper<SD>::SampleProviderInterface {
public:
  virtual ~SplLoadMonoSpInterface() = default;

  // Opens the file at the path and selects the channel; 0 on success.
  virtual int do_set_info(const char* path_0, int chn_info) = 0;
};

}  // namespace dsp
