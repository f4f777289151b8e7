// A sample load through the background loader front end: request, load, hand-over.

#include "basic/BkgLoadMsg.h"
#include "basic/BkgLoadObjFactoryInterface.h"
#include "basic/BkgLoadObjInterface.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadMono.h"
#include "dsp/SplLoadMonoData.h"
#include "dsp/SplLoadMonoSpInterface.h"
#include "dsp/SplLoadObjInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > Spl;

// A "file" reader over an in-memory sample named by its path: "ramp:<frames>" or "bad".
class MemReader : public dsp::SplLoadMonoSpInterface<Spl> {
public:
  // Only names that begin with "ramp:" are accepted, as rfind with position 0 tests the prefix
  // alone. The digits after it become the frame count, so "ramp:3000" gives 3000 and "bad" returns
  // -1 with _len untouched.
  int do_set_info(const char* path_0, int) override {
    const std::string p(path_0);
    if (p.rfind("ramp:", 0) != 0) {
      return -1;
    }
    _len = std::stol(p.substr(5));
    return 0;
  }
  long get_len() const { return _len; }
  int restart(long pos) override {
    // Adding _len before the second modulo brings negative positions into range, so with 3000
    // frames -1 becomes 2999. This needs a non-zero _len.
    _pos = ((pos % _len) + _len) % _len;
    return 0;
  }
  int get_block(float buf[], long n) override {
    for (long i = 0; i < n; ++i) {
      // The ramp climbs from -0.5 towards, but never reaching, 0.5, and starts over at the end of
      // the sample. A block may therefore run past the last frame.
      buf[i] = float(_pos) / float(_len) - 0.5f;
      _pos = (_pos + 1) % _len;
    }
    return 0;
  }
  void store_block(short dst[], const float src[], long n) override {
    for (long i = 0; i < n; ++i) {
      // No clipping is needed for this ramp, since half of full scale stays within about 16384
      // either way.
      dst[i] = short(std::lrint(src[i] * 32767.0f));
    }
  }
  void stop() override {}

private:
  long _len = 0;
  long _pos = 0;
};

class TestLoadObj : public basic::BkgLoadObjInterface {
public:
  explicit TestLoadObj(const dsp::SplLoadObjInfo& info) : _data(1000, 1000) { take(info); }
  const Spl& use_sample_data() const { return _data.use_sample_data(); }

protected:
  long do_get_key() const override { return _key; }
  void do_change_loading_info(basic::BkgLoadObjInfoInterface& info) override {
    // Only the stored request changes here; _state and _data keep their values until do_load runs.
    // A request of another type makes the cast throw std::bad_cast.
    take(dynamic_cast<dsp::SplLoadObjInfo&>(info));
  }
  State do_get_state() const override { return _state; }
  // The test casts this void pointer straight back to TestLoadObj, so it must be the address of
  // that exact type and not of a base.
  void* do_get_handle() override { return this; }
  void do_load() override {
    MemReader reader;
    int ret = reader.do_set_info(_path.c_str(), _chn);
    if (ret == 0) {
      // Each step runs only while ret is 0, so the first failure skips the rest and ends in
      // State_FAILED.
      ret = _data.init(reader.get_len());
    }
    if (ret == 0) {
      dsp::SampleMipMapper<Spl> mapper;
      ret = mapper.build_mipmaps(_data.use_sample_data(), reader);
    }
    _state = (ret == 0) ? State_AVAILABLE : State_FAILED;
  }

private:
  void take(const dsp::SplLoadObjInfo& info) {
    _key = info.get_key();
    // The path is copied into a string, so the request need not outlive this call.
    _path = info.get_pathname();
    _chn = info.get_chn_info();
  }

  long _key = 0;
  std::string _path;
  int _chn = -1;
  State _state = State_MISSING;
  dsp::SplLoadMonoData<Spl> _data;
};

class TestFactory : public basic::BkgLoadObjFactoryInterface {
protected:
  basic::BkgLoadObjInterface* do_create(basic::BkgLoadObjInfoInterface& info) override {
    return new TestLoadObj(dynamic_cast<dsp::SplLoadObjInfo&>(info));
  }
};

std::vector<basic::BkgLoadMsg> drain(dsp::SplLoadMono& l) {
  std::vector<basic::BkgLoadMsg> v;
  basic::BkgLoadMsg m;
  // Popping empties the queue and keeps the order of arrival, which the check on the failed keys
  // relies on.
  while (l.use_port(0).use_svr_to_cli().pop(m)) {
    v.push_back(m);
  }
  return v;
}

TEST(SplLoadObjInfo, StoresTheRequest) {
  dsp::SplLoadObjInfo info;
  EXPECT_EQ(info.get_key(), 0);
  EXPECT_EQ(info.get_chn_info(), -1);
  EXPECT_STREQ(info.get_pathname(), "");
  const std::string long_path(3000, 'a');
  info.set_info(77, long_path.c_str(), 1);
  EXPECT_EQ(info.get_key(), 77);
  EXPECT_EQ(info.get_chn_info(), 1);
  EXPECT_EQ(std::strlen(info.get_pathname()), 1023u);
}

TEST(SplLoadMono, LoadsAndHandsOverOnlyBuiltSamples) {
  TestFactory factory;
  dsp::SplLoadMono loader(1, factory);
  loader.set_max_op_per_process(2);

  dsp::SplLoadObjInfo good, bad, empty;
  good.set_info(1, "ramp:3000", 0);
  bad.set_info(2, "bad", 0);
  empty.set_info(3, "ramp:0", 0);  // a zero-frame sample cannot be built
  auto& to_loader = loader.use_port(0).use_cli_to_svr();
  ASSERT_TRUE(to_loader.push(basic::BkgLoadMsg::make_use(good)));
  ASSERT_TRUE(to_loader.push(basic::BkgLoadMsg::make_use(bad)));
  ASSERT_TRUE(to_loader.push(basic::BkgLoadMsg::make_use(empty)));
  loader.process();
  loader.process();

  const TestLoadObj* loaded = nullptr;
  std::vector<long> failed;
  for (const auto& m : drain(loader)) {
    if (m.get_type() == basic::BkgLoadMsg::Type_AVAILABLE) {
      EXPECT_EQ(m.get_key(), 1);
      loaded = static_cast<const TestLoadObj*>(m.get_handle());
    } else if (m.get_type() == basic::BkgLoadMsg::Type_STATE &&
               m.get_state() == basic::BkgLoadObjInterface::State_FAILED) {
      failed.push_back(m.get_key());
    }
  }
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(failed, (std::vector<long>{2, 3}));
  const Spl& s = loaded->use_sample_data();
  EXPECT_EQ(s.get_len(0), 3000);
  // Eight levels halve the length seven times, rounding up: 3000, 1500, 750, 375, 188, 94, 47, 24.
  EXPECT_EQ(s.get_len(7), 24);
  // The ramp's middle frame is near zero; the guard before frame 0 continues the ramp's end.
  EXPECT_NEAR(s.use_table(0)[1500], 0, 20);
  // Frame 2999 is stored as about 16373 and frame 0 as about -16384, so the bound tells a wrapped
  // guard from a zeroed one or a repeat of the first frame.
  EXPECT_GT(s.use_table(0)[-1], 16300);
}

}  // namespace
