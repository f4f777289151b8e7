#include "SampleLoadObj.h"

#include "SampleLoader.h"
#include "SplPathTweakerInterface.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadObjInfo.h"

#include <memory>
#include <typeinfo>

namespace {

const dsp::SplLoadObjInfo& as_spl_info(const basic::BkgLoadObjInfoInterface& info) {
  return dynamic_cast<const dsp::SplLoadObjInfo&>(info);
}

}  // namespace

SampleLoadObj::SampleLoadObj(const basic::BkgLoadObjInfoInterface& info, SplPathTweakerInterface& tweaker)
    : _tweaker(tweaker),
      _key(info.get_key()),
      _pathname(as_spl_info(info).get_pathname()),
      _chn_info(as_spl_info(info).get_chn_info()),
      _store(MARGIN, MARGIN) {}

void SampleLoadObj::do_change_loading_info(basic::BkgLoadObjInfoInterface& info) {
  const dsp::SplLoadObjInfo& spl_info = as_spl_info(info);
  _pathname = spl_info.get_pathname();
  _chn_info = spl_info.get_chn_info();
}

void SampleLoadObj::do_load() {
  _state = State_LOADING;
  _load_result = load_from_candidates();
  if (_state != State_AVAILABLE) {
    _state = State_FAILED;
  }
}

// The path of the object first, then the tweaker's candidates in turn. A file that opens but
// cannot be read through ends the load at once: its levels are incomplete and another try
// would read the same bytes.
int SampleLoadObj::load_from_candidates() {
  int candidate = 0;
  for (;;) {
    auto loader = std::make_unique<SampleLoader>();
    loader->do_set_info(_pathname.c_str(), _chn_info);
    if (loader->is_opened_correctly()) {
      _sample_freq = float(loader->get_info().samplerate);
      if (_store.init(long(loader->get_length())) != 0) {
        return -1;  // no memory for the tables
      }
      dsp::SampleMipMapper<FbtSampleData> mapper;
      const int ret = mapper.build_mipmaps(_store.use_sample_data(), *loader);
      if (ret == 0) {
        _state = State_AVAILABLE;
      }
      return ret;
    }
    std::string cand_path = _pathname;
    if (!_tweaker.tweak_path(cand_path, candidate)) {
      return -1;
    }
    ++candidate;
    _pathname = cand_path;
  }
}
