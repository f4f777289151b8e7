#include "grindace/DistoInputModule.h"

#include <cmath>

#include "zolt/dsp/BasicMixingAlign.h"

namespace {

constexpr float analysis_time = 0.05f;

}  // namespace

DistoInputModule::MonoDspTools::MonoDspTools() {
  _det_in.set_analysis_time(analysis_time);
  _det_out.set_analysis_time(analysis_time);
}

int DistoInputModule::init() {
  const int ret = zolt::util::SingletonBase<DistoFactory>::use_instance().create_input_disto(_disto_arr);
  for (int chn = 0; chn < 2; ++chn) {
    if (_disto_arr[chn].get() != nullptr) {
      _disto_arr[chn]->set_additional_parameter(0.5f);
      _disto_arr[chn]->update();
    }
  }
  return ret;
}

void DistoInputModule::restore() {
  for (int chn = 0; chn < 2; ++chn) {
    _disto_arr[chn] = basic::SharedPtr<DistoDspInterface>();
  }
}

void DistoInputModule::set_sample_freq(float fs) {
  _sample_freq = fs;
  for (int chn = 0; chn < 2; ++chn) {
    if (_disto_arr[chn].get() != nullptr) {
      _disto_arr[chn]->set_sample_freq(fs);
      _disto_arr[chn]->update();
    }
    _tools_arr[chn]._det_in.set_sample_freq(fs);
    _tools_arr[chn]._det_out.set_sample_freq(fs);
  }
}

void DistoInputModule::set_pre_gain(float g) {
  _pre_gain = g;
  _pre_gain_changed = true;
}

void DistoInputModule::tick() {
  if (!_pre_gain_changed) {
    return;
  }
  _pre_gain_changed = false;
  for (int chn = 0; chn < 2; ++chn) {
    if (_disto_arr[chn].get() != nullptr) {
      _disto_arr[chn]->set_pre_gain(_pre_gain);
      _disto_arr[chn]->update();
    }
  }
}

void DistoInputModule::clear_buffers() {
  for (int chn = 0; chn < 2; ++chn) {
    if (_disto_arr[chn].get() != nullptr) {
      _disto_arr[chn]->clear_buffers();
    }
    MonoDspTools& tools = _tools_arr[chn];
    tools._prev_gain = 0;
    tools._cur_gain = 0;
    tools._det_in.clear_buffers();
    tools._det_out.clear_buffers();
  }
}

void DistoInputModule::process_block_mono(float* data_ptr, long nbr_spl) {
  distort_block(data_ptr, *_disto_arr[0], _tools_arr[0], nbr_spl);
}

void DistoInputModule::process_block_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
  distort_block(l_ptr, *_disto_arr[0], _tools_arr[0], nbr_spl);
  distort_block(r_ptr, *_disto_arr[1], _tools_arr[1], nbr_spl);
}

void DistoInputModule::distort_block(float* data_ptr, DistoDspInterface& disto, MonoDspTools& tools, long nbr_spl) {
  tools._prev_gain = tools._cur_gain;
  const float rms_in = tools._det_in.analyse_block(data_ptr, nbr_spl);
  disto.process_block(data_ptr, nbr_spl);
  const float rms_out = tools._det_out.analyse_block(data_ptr, nbr_spl);
  tools._cur_gain = (std::fabs(rms_out) >= 1e-9f) ? rms_in / rms_out : 0.0f;
  zolt::dsp::BasicMixingAlign::scale_1_vlrauto(data_ptr, nbr_spl, tools._prev_gain, tools._cur_gain);
}
