#pragma once
// Types shared by the instrument's sample machinery: the 16-bit mip-mapped table set that a
// user sample is stored in, and the status that the machinery reports for a sample.

#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > FbtSampleData;

// Same numbers as basic::BkgLoadObjInterface::State; AVAILABLE and FAILED are final.
enum SplStatus : int {
  SplStatus_INVALID = -1,
  SplStatus_MISSING = 0,
  SplStatus_LOADING = 1,
  SplStatus_AVAILABLE = 2,
  SplStatus_FAILED = 3,
};
