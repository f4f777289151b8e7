#pragma once

#include "SampleFactory.h"
#include "dsp/SplLoadMono.h"

class SplPathTweakerInterface;

// The instrument's sample loader with its object factory. Releasing it destroys every sample
// object the loader holds.
class TotalSampleObject {
public:
  static constexpr int NBR_PORTS = 2;
  static constexpr int MAX_OP_PER_PROCESS = 2;

  explicit TotalSampleObject(SplPathTweakerInterface& tweaker);
  virtual ~TotalSampleObject() = default;
  TotalSampleObject(const TotalSampleObject&) = delete;
  TotalSampleObject& operator=(const TotalSampleObject&) = delete;

  dsp::SplLoadMono& use_spl_loader() { return _loader; }
  const dsp::SplLoadMono& use_spl_loader() const { return _loader; }

private:
  SampleFactory _factory;  // before the loader, which refers to it
  dsp::SplLoadMono _loader;
};
