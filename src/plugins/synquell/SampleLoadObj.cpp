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

struct SampleLoadObj::Build {
  std::unique_ptr<SampleLoader> loader;
  dsp::SampleMipMapper<FbtSampleData> mapper;
};

SampleLoadObj::~SampleLoadObj() = default;

void SampleLoadObj::do_load() {
  while (!do_load_step()) {
  }
}

// The first part opens the file and starts the build; each part then builds BLOCKS_PER_STEP
// blocks of the tables, until the build ends.
bool SampleLoadObj::do_load_step() {
  if (_build == nullptr) {
    _state = State_LOADING;
    _build = std::make_unique<Build>();
    const int ret = open_from_candidates(*_build);
    if (ret != 0) {
      end_load(ret);
      return true;
    }
  }
  bool done = false;
  const int ret = _build->mapper.step(BLOCKS_PER_STEP, done);
  if (ret != 0 || done) {
    end_load(ret);
    return true;
  }
  return false;
}

void SampleLoadObj::end_load(int result) {
  _build.reset();  // closes the file
  if (result == 0) {
    _store.make_pairs(MAX_PAIRED);  // or none: the tables alone give the same values
  }
  _load_result = result;
  _state = (result == 0) ? State_AVAILABLE : State_FAILED;
}

// The path of the object first, then the tweaker's candidates in turn. A file that opens but
// cannot be read through ends the load at once: its levels are incomplete and another try
// would read the same bytes.
int SampleLoadObj::open_from_candidates(Build& build) {
  int candidate = 0;
  for (;;) {
    build.loader = std::make_unique<SampleLoader>();
    build.loader->do_set_info(_pathname.c_str(), _chn_info);
    if (build.loader->is_opened_correctly()) {
      _sample_freq = float(build.loader->get_info().samplerate);
      if (_store.init(long(build.loader->get_length())) != 0) {
        return -1;  // no memory for the tables
      }
      return build.mapper.begin(_store.use_sample_data(), *build.loader);
    }
    std::string cand_path = _pathname;
    if (!_tweaker.tweak_path(cand_path, candidate)) {
      return -1;
    }
    ++candidate;
    _pathname = cand_path;
  }
}
