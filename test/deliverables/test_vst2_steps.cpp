// Every stepped parameter of every VST 2 deliverable, set as a host sets it from the properties
// the plug-in reports (effGetParameterProperties): a switch takes 0 and 1; a parameter with
// integer bounds takes minInteger ... maxInteger as they are (the host's control shows that
// range and sends its value); one with a float step takes 0, step, 2 step ... 1. Each step
// set must reach that step: the plug-in's value read back is that step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DeliverableCases.h"
#include "platform/vst2/Vst2Types.h"
#include "tools/zolt_host/Vst2Host.h"

namespace {

class Vst2Steps : public testing::TestWithParam<zolt::fxh::Deliverable> {};

}  // namespace

TEST_P(Vst2Steps, EveryStepAHostSetsReachesThatStep) {
  zolt::host::Vst2Host host;
  std::string err;
  ASSERT_TRUE(host.load(GetParam().bundle, err) && host.open(44100, 512, err)) << err;
  int stepped = 0;
  for (int i = 0; i < host.get_nbr_params(); ++i) {
    VstParameterProperties pp{};
    if (host.call(effGetParameterProperties, i, 0, &pp) == 0) continue;
    std::vector<float> values;
    if ((pp.flags & kVstParameterIsSwitch) != 0) {
      values = {0.0f, 1.0f};
    } else if ((pp.flags & kVstParameterUsesIntegerMinMax) != 0) {
      for (int k = pp.minInteger; k <= pp.maxInteger; ++k) values.push_back(float(k));
    } else if ((pp.flags & kVstParameterUsesFloatStep) != 0 && pp.stepFloat > 0) {
      const int n = int(std::lround(1.0 / pp.stepFloat));
      for (int k = 0; k <= n; ++k) values.push_back(float(k) * pp.stepFloat);
    } else {
      continue;
    }
    ++stepped;
    // The step the plug-in holds after each: its value back, as a fraction of its steps.
    int reached = 0;
    const int last = int(values.size()) - 1;
    for (int k = 0; k <= last; ++k) {
      host.set_param(i, values[std::size_t(k)]);
      reached += std::lround(host.get_param(i) * float(last)) == k ? 1 : 0;
    }
    EXPECT_EQ(reached, last + 1) << GetParam().label << ": parameter " << i << " ("
                                 << host.get_param_text(effGetParamName, i) << ") reaches " << reached << " of its "
                                 << last + 1 << " steps";
  }
  EXPECT_GT(stepped, 0);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, Vst2Steps, testing::ValuesIn(deliverables_of_form("vst2")), case_name);
