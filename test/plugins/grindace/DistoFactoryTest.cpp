// The type factory: what each number builds, the out-of-range rule, the ownership of a pair and
// the allocations of one build.
#include "grindace/DistoFactory.h"
#include "grindace/DistoTypeList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "GrindaceTestSupport.h"
#include "support/AllocCounter.h"

namespace {

using namespace disto_type_list;
using None = DistoDspInterpolator<DistoDspNone, DistoGainMapNone>;

// The cast looks at the object's dynamic type, so it tells apart wrappers that share the
// interface; an empty pointer gives false.
template <class T>
bool holds(const basic::SharedPtr<DistoDspInterface>& p) {
  return dynamic_cast<T*>(p.get()) != nullptr;
}

const DistoFactory& factory() { return DistoFactory::use_instance(); }

TEST(DistoFactory, TypeZeroPassesTheInputUnchangedAndOutOfRangeBuildsItWithAnError) {
  const auto in = dsptest::make_sine(1000, 44100, 2048, 0.5);
  // Each entry is a type and the return value expected for it. The last valid type is 74 + 37 =
  // 111, so 112 is the first one out of range.
  for (const auto& [type, ret] : std::vector<std::pair<int, int>>{{0, 0}, {112, -1}, {1000, -1}, {-1, -1}}) {
    SCOPED_TRACE(type);
    DistoPair pair;
    // An error return still fills both channels, which is why the checks below are the same for
    // all four entries.
    EXPECT_EQ(factory().create_gain_mapped_disto(pair, type), ret);
    for (int chn = 0; chn < 2; ++chn) {
      ASSERT_TRUE((holds<None>(pair[chn])));
      EXPECT_FALSE(pair[chn]->has_bias());
      EXPECT_FALSE(pair[chn]->has_additional_parameter());
      // A pre-gain other than 1 shows that neither the algorithm nor its gain map scales the
      // signal.
      pair[chn]->set_pre_gain(7);
      pair[chn]->update();
      EXPECT_EQ(grtest::render(*pair[chn], in), in);
    }
  }
}

// Types k, 37 + k and 74 + k: the algorithm plainly, in the tube wrapper, in the shifter.
template <class A, class M>
void expect_family(int k, bool valve_3x = false) {
  // One pair serves all three builds, each call replacing the objects of the one before. Only
  // channel 0 is checked for its type.
  DistoPair pair;
  ASSERT_EQ(factory().create_gain_mapped_disto(pair, k), 0);
  EXPECT_TRUE((holds<DistoDspInterpolator<A, M>>(pair[0]))) << k;
  ASSERT_EQ(factory().create_gain_mapped_disto(pair, 37 + k), 0);
  if (valve_3x) {
    using V = DistoGainMap<DistoGainMapLog::MapAmpSimValve, 4, 40>;
    // The tube wrapper around this algorithm takes a gain map of its own, while the plain and
    // shifted forms keep M.
    EXPECT_TRUE((holds<DistoDspInterpolator<DistoDspAmpTubeSim<A>, V>>(pair[0]))) << k;
  } else {
    EXPECT_TRUE((holds<DistoDspInterpolator<DistoDspAmpTubeSim<A>, M>>(pair[0]))) << k;
  }
  ASSERT_EQ(factory().create_gain_mapped_disto(pair, 74 + k), 0);
  EXPECT_TRUE((holds<DistoDspInterpolator<DistoDspFreqShift2<A>, M>>(pair[0]))) << k;
}

// A k of 9 checks types 9, 46 and 83; a k of 37 checks 37, 74 and 111, the last of each family.
TEST(DistoFactory, FamiliesWrapTheSameAlgorithmAndGainMap) {
  using G = DistoGainMapLog;
  expect_family<DistoDspBram, DistoGainMap<G::MapBram, 7, 50>>(9);
  expect_family<DistoDspValve, DistoGainMap<G::MapValve, 4, 40>>(37, true);
  expect_family<DistoDspLimiter, DistoGainMap<G::MapAnalog, 4, 0>>(1);
  expect_family<DistoDspJellyfish, DistoGainMapJellyfish>(25);
  expect_family<DistoDspWshp<WshpTable<12, DistType::FncTubeDizi>>, DistoGainMap<G::MapWshpKest, 4, 0>>(5);
}

TEST(DistoFactory, EveryWrappedTypeUsesTheBias) {
  // 38 is 37 + 1, the first type in the tube wrapper; the loop runs on through the shifter family.
  for (int t = 38; t < DistType::NBR_TYPES; ++t) {
    DistoPair pair;
    ASSERT_EQ(factory().create_gain_mapped_disto(pair, t), 0);
    EXPECT_TRUE(pair[0]->has_bias()) << t;
    EXPECT_TRUE(pair[1]->has_bias()) << t;
  }
}

TEST(DistoFactory, ThePairHoldsTwoIndependentObjects) {
  DistoPair pair;
  ASSERT_EQ(factory().create_gain_mapped_disto(pair, 1), 0);  // a limiter with memory
  ASSERT_NE(pair[0].get(), pair[1].get());
  const auto loud = dsptest::make_sine(1000, 44100, 4096, 1.0);
  const auto quiet = dsptest::make_sine(1000, 44100, 4096, 0.05);
  // ref is a second pair with the same settings whose channels never receive the loud signal.
  DistoPair ref;
  factory().create_gain_mapped_disto(ref, 1);
  for (DistoPair* p : {&pair, &ref}) {
    for (int chn = 0; chn < 2; ++chn) {
      (*p)[chn]->set_pre_gain(4);
      (*p)[chn]->update();
    }
  }
  grtest::render(*pair[0], loud);  // channel 0 only
  // If the two channels shared any memory, the loud sine would have changed the limiter's state
  // and the quiet output would differ from ref's.
  EXPECT_EQ(grtest::render(*pair[1], quiet), grtest::render(*ref[1], quiet));
}

// Counts constructions and destructions.
class Probe : public grtest::IdentityAlgo {
public:
  // Both are static and outlive each test, so a test has to leave the count at 0 and the flag
  // false for the next one.
  static inline int _nbr_alive = 0;
  static inline bool _throw_flag = false;
  Probe() {
    // The throw comes before the count goes up. No destructor runs for an object whose constructor
    // threw, so the count stays balanced.
    if (_throw_flag) {
      throw std::runtime_error("probe");
    }
    ++_nbr_alive;
  }
  ~Probe() override { --_nbr_alive; }
};

TEST(DistoFactory, OneSetupMakesFourAllocationsAndReplacesThePreviousPair) {
  DistoPair pair;
  {
    // The inner scope limits the counter to this one build, which makes two allocations per
    // channel.
    zolt::test::AllocCounter c;
    DistoFactoryHelper<Probe>::setup_disto(pair);
    EXPECT_EQ(c.count(), 4);
  }
  EXPECT_EQ(Probe::_nbr_alive, 2);
  DistoDspInterface* const first = pair[0].get();
  basic::SharedPtr<DistoDspInterface> kept = pair[1];
  DistoFactoryHelper<Probe>::setup_disto(pair);
  // A different address is certain only if the new object is built while the old one is still
  // held; once freed, the same memory could be handed out again.
  EXPECT_NE(pair[0].get(), first);
  EXPECT_EQ(Probe::_nbr_alive, 3);  // the copy keeps the first channel-1 object alive
  kept.destroy();
  EXPECT_EQ(Probe::_nbr_alive, 2);
  // Assigning an empty pair releases the last two objects.
  pair = DistoPair();
  EXPECT_EQ(Probe::_nbr_alive, 0);
}

TEST(DistoFactory, AThrowingConstructionLeavesTheChannelItsOldObject) {
  DistoPair pair;
  ASSERT_EQ(factory().create_gain_mapped_disto(pair, 0), 0);
  // Kept as a bare address, so that it adds no owner and can only be compared.
  DistoDspInterface* const old1 = pair[1].get();
  Probe::_throw_flag = true;
  EXPECT_THROW(DistoFactoryHelper<Probe>::setup_disto(pair), std::runtime_error);
  // EXPECT_THROW catches the exception, so this line is reached and later Probes can be built
  // again.
  Probe::_throw_flag = false;
  EXPECT_EQ(pair[1].get(), old1);
  EXPECT_EQ(Probe::_nbr_alive, 0);
}

TEST(DistoFactory, InputDistortionIsTheBareInverseTubeShaper) {
  DistoPair pair;
  EXPECT_EQ(factory().create_input_disto(pair), 0);
  for (int chn = 0; chn < 2; ++chn) {
    // The type asked for is the shaper itself, with no interpolator or gain map around it.
    EXPECT_TRUE((holds<DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>>(pair[chn])));
  }
  EXPECT_NE(pair[0].get(), pair[1].get());
}

TEST(DistoFactory, UseInstanceGivesOneFactory) {
  // Addresses are compared, since two separate factories could behave alike.
  EXPECT_EQ(&DistoFactory::use_instance(), &DistoFactory::use_instance());
}

}  // namespace
