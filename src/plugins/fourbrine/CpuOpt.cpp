/*
 * Fills a table of function pointers from one macro list, which is expanded once to define them
 * and once in each setup. The pointers are null until setup_cpp or setup_sse has run, so one of
 * them must come before the first mixing call.
 */
#include "fourbrine/CpuOpt.h"

#include "dsp/BasicMixingSseGccAlign.h"

namespace fourbrine {

// A routine added here also needs its declaration in the class and a function of that name and
// signature in both kernel classes.
#define FOURB_CPUOPT_ROUTINES(X)                                                                   \
  X(scale_1_v) X(scale_1_vlr) X(scale_1_vlrauto) X(copy_1_1) X(copy_1_1_v) X(copy_1_1_vlr)         \
  X(copy_1_1_vlrauto) X(copy_1_2) X(copy_2_1) X(copy_2_1_v) X(copy_2_2) X(copy_2_2_v)              \
  X(copy_2_2_vlr) X(copy_mat_2_2_v) X(copy_mat_2_2_vlr) X(copy_mat_2_2_vlrauto) X(mix_1_1)         \
  X(mix_1_1_v) X(mix_1_1_vlr) X(mix_1_1_vlrauto) X(mix_1_2) X(mix_2_1_v) X(mix_2_1_vlr) X(mix_2_2) \
  X(mix_mat_2_2_v) X(mix_mat_2_2_vlr) X(mix_mat_2_2_vlrauto) X(mult_ip_1_1) X(mult_ip_1_2)         \
  X(clear) X(fill) X(add_cst_1_1)

#define FOURB_CPUOPT_DEFINE(name) decltype(&dsp::BasicMixing::name) CpuOpt::name = nullptr;
FOURB_CPUOPT_ROUTINES(FOURB_CPUOPT_DEFINE)
bool CpuOpt::_sse_flag = false;

#define FOURB_CPUOPT_SET_CPP(name) name = &dsp::BasicMixing::name;
#define FOURB_CPUOPT_SET_SSE(name) name = &dsp::BasicMixingSseGccAlign::name;

void CpuOpt::setup_cpp() {
  FOURB_CPUOPT_ROUTINES(FOURB_CPUOPT_SET_CPP)
  _sse_flag = false;
}

void CpuOpt::setup_sse() {
  FOURB_CPUOPT_ROUTINES(FOURB_CPUOPT_SET_SSE)
  _sse_flag = true;
}

}  // namespace fourbrine
