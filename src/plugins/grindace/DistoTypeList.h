/*
 * Turns a distortion type number into a class entirely at compile time: nothing here holds data or
 * runs. TypeClass splits the number into a family and a base index, looks the index up in BaseType
 * for an algorithm and a gain map, wraps the algorithm as the family asks and hands both to
 * DistoDspInterpolator as Type. Because the three families read the same rows, a change to one
 * row's algorithm reaches three type numbers at once. Type 0 stands outside this scheme and has
 * its own specialization.
 */
#pragma once
// The composition of every distortion type: for base index k (1..37) the algorithm class and the
// gain map; for type t (0..111) the class the factory builds. Types k, 37 + k and 74 + k run
// the algorithm of k plainly, inside the three-stage tube wrapper ("3x") and inside the
// frequency-shift wrapper ("Odd"), all inside the interpolating wrapper with k's gain map; the
// "3x Valve" takes the tube-valve map instead.

#include "grindace/DistType.h"
#include "grindace/DistoDspAccum.h"
#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspAttract.h"
#include "grindace/DistoDspBitCrush.h"
#include "grindace/DistoDspBounce.h"
#include "grindace/DistoDspBram.h"
#include "grindace/DistoDspChastityBelt.h"
#include "grindace/DistoDspCircleWshp.h"
#include "grindace/DistoDspClick.h"
#include "grindace/DistoDspCube.h"
#include "grindace/DistoDspDecim.h"
#include "grindace/DistoDspFractal.h"
#include "grindace/DistoDspFreezer.h"
#include "grindace/DistoDspFreqShift2.h"
#include "grindace/DistoDspHardClip.h"
#include "grindace/DistoDspHip.h"
#include "grindace/DistoDspHole.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspJellyfish.h"
#include "grindace/DistoDspLimiter.h"
#include "grindace/DistoDspNone.h"
#include "grindace/DistoDspRandWalk.h"
#include "grindace/DistoDspSlewRate.h"
#include "grindace/DistoDspSquare.h"
#include "grindace/DistoDspSuspenderBelt.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoDspWshpLp.h"
#include "grindace/DistoDspZippy.h"
#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapJellyfish.h"
#include "grindace/DistoGainMapLog.h"
#include "grindace/DistoGainMapNone.h"
#include "grindace/WshpTable.h"

#include <type_traits>

namespace disto_type_list {

// Carries two type names and no data, so a row of the table is only an inheritance from it;
// TypeClass reads them back as B::Algo and B::Map.
template <class A, class M>
struct Base {
  using Algo = A;
  using Map = M;
};

// Keeps the rows below short: the mapping function and the two integers go to DistoGainMap as
// template arguments, so rows with different numbers have distinct map classes.
template <class F, int A, int B>
using Gm = DistoGainMap<F, A, B>;
using L = DistoGainMapLog;
using namespace DistType;

// Declared but not defined, so an index without a row below fails to compile instead of getting
// some default.
template <int K>
struct BaseType;

// clang-format off
template <> struct BaseType<1> : Base<DistoDspLimiter, Gm<L::MapAnalog, 4, 0>> {};
template <> struct BaseType<2> : Base<DistoDspWshp<WshpTable<32, FncTubeLog>>, Gm<L::MapWshpLog, 4, 0>> {};
// Also the input stage's shaper: InputDisto below takes this row's Algo, while
// DistoInputModule::Shaper spells the same type out by hand. A change of the table's function or
// size here has to be matched there.
template <> struct BaseType<3> : Base<DistoDspWshp<WshpTable<128, FncTubeInv>>, Gm<L::MapWshpInv, 3, 0>> {};
template <> struct BaseType<4> : Base<DistoDspWshp<WshpTable<64, FncTubeAtan>>, Gm<L::MapWshpAtan, 3, 0>> {};
template <> struct BaseType<5> : Base<DistoDspWshp<WshpTable<12, FncTubeDizi>>, Gm<L::MapWshpKest, 4, 0>> {};
template <> struct BaseType<6> : Base<DistoDspWshp<WshpTable<12, FncTubeAsym1>>, Gm<L::MapWshpAsym1, 4, 0>> {};
template <> struct BaseType<7> : Base<DistoDspWshp<WshpTable<12, FncTubeAsym3>>, Gm<L::MapWshpAsym3, 4, 0>> {};
template <> struct BaseType<8> : Base<DistoDspAttract, Gm<L::MapAttract, 4, 0>> {};
template <> struct BaseType<9> : Base<DistoDspBram, Gm<L::MapBram, 7, 50>> {};
template <> struct BaseType<10> : Base<DistoDspWshp<WshpTable<32, FncDizi1>>, Gm<L::MapKest1, 4, 0>> {};
template <> struct BaseType<11> : Base<DistoDspWshp<WshpTable<4, FncPunch>>, Gm<L::MapSin, 4, 0>> {};
template <> struct BaseType<12> : Base<DistoDspCircleWshp, Gm<L::MapCircle, 4, 0>> {};
template <> struct BaseType<13> : Base<DistoDspHardClip<WshpTable<15, FncTubeAsym2>>, Gm<L::MapHardClip1, 4, 5>> {};
template <> struct BaseType<14> : Base<DistoDspHardClip<WshpTable<32, FuncLowDist>>, Gm<L::MapHardClip2, 5, 5>> {};
template <> struct BaseType<15> : Base<DistoDspWshp<WshpTable<32, FuncLowDist>>, Gm<L::MapLowDist, 3, 0>> {};
template <> struct BaseType<16> : Base<DistoDspCube<WshpTable<64, FncTubeAtan>>, Gm<L::MapCube, 7, 0>> {};
template <> struct BaseType<17> : Base<DistoDspWshp<WshpTable<32, FuncAbs>>, Gm<L::MapAbs, 8, 0>> {};
template <> struct BaseType<18> : Base<DistoDspSquare<WshpTable<64, FncTubeAtan>>, Gm<L::MapSq, 5, 0>> {};
template <> struct BaseType<19> : Base<DistoDspSlewRate<DistoDspSlewRateNoWshp>, Gm<L::MapSrSoft, 4, 10>> {};
template <> struct BaseType<20> : Base<DistoDspSlewRate<WshpTable<64, FncTubeAtan>>, Gm<L::MapSrHard, 4, 10>> {};
template <> struct BaseType<21> : Base<DistoDspRandWalk, Gm<L::MapRandWalk, 4, 0>> {};
// Shares both its curve and its gain map with index 7; only the algorithm class around the table
// differs.
template <> struct BaseType<22> : Base<DistoDspWshpLp<WshpTable<12, FncTubeAsym3>>, Gm<L::MapWshpAsym3, 4, 0>> {};
template <> struct BaseType<23> : Base<DistoDspDecim, Gm<L::MapDecim, 5, 40>> {};
template <> struct BaseType<24> : Base<DistoDspBitCrush, Gm<L::MapDecim, 5, 40>> {};
// The one row whose map is a class of its own and not an instance of DistoGainMap.
template <> struct BaseType<25> : Base<DistoDspJellyfish, DistoGainMapJellyfish> {};
template <> struct BaseType<26> : Base<DistoDspFractal, Gm<L::MapFractal, 5, 20>> {};
template <> struct BaseType<27> : Base<DistoDspAccum, Gm<L::MapAccum, 4, 20>> {};
template <> struct BaseType<28> : Base<DistoDspFreezer, Gm<L::MapTanh, 4, 0>> {};
template <> struct BaseType<29> : Base<DistoDspClick, Gm<L::MapTanh, 4, 0>> {};
template <> struct BaseType<30> : Base<DistoDspChastityBelt, Gm<L::MapTanh, 4, 0>> {};
template <> struct BaseType<31> : Base<DistoDspSuspenderBelt, Gm<L::MapSusBelt, 4, 0>> {};
template <> struct BaseType<32> : Base<DistoDspHole, Gm<L::MapHole, 4, 20>> {};
template <> struct BaseType<33> : Base<DistoDspHip<false>, Gm<L::MapHipHop, 4, 0>> {};
template <> struct BaseType<34> : Base<DistoDspHip<true>, Gm<L::MapHipHop, 4, 0>> {};
template <> struct BaseType<35> : Base<DistoDspBounce, Gm<L::MapBounce, 4, 0>> {};
template <> struct BaseType<36> : Base<DistoDspZippy, Gm<L::MapZippy, 4, 0>> {};
// This map serves types 37 and 111; type 74 runs the same algorithm, but TypeClass replaces its
// map.
template <> struct BaseType<37> : Base<DistoDspValve, Gm<L::MapValve, 4, 40>> {};
// clang-format on

// The class of type T (1..111).
template <int T>
struct TypeClass {
  // Without the bounds, 0 would ask for the undefined BaseType<0>, and 112 would give family 3,
  // which the last branch of Inner would take for the frequency-shift family and build as type 75.
  static_assert(T >= 1 && T < NBR_TYPES, "type out of range");
  // Subtracting 1 first makes the families start at 1, 38 and 75. Type 40 gives 39 / 37 = 1 and
  // index 39 % 37 + 1 = 3, the inverse-tube shaper inside the tube wrapper; type 74 gives 73 / 37
  // = 1 and index 37.
  static constexpr int FAMILY = (T - 1) / NBR_BASE_TYPES;
  using B = BaseType<(T - 1) % NBR_BASE_TYPES + 1>;
  using Inner = std::conditional_t<FAMILY == 0, typename B::Algo,
                                   std::conditional_t<FAMILY == 1, DistoDspAmpTubeSim<typename B::Algo>,
                                                      DistoDspFreqShift2<typename B::Algo>>>;
  using Map = std::conditional_t<T == 2 * NBR_BASE_TYPES, Gm<L::MapAmpSimValve, 4, 40>, typename B::Map>;
  using Type = DistoDspInterpolator<Inner, Map>;
};

// A full specialization replaces the primary template outright, so the range assertion and the
// index arithmetic are not applied to 0.
template <>
struct TypeClass<0> {
  using Type = DistoDspInterpolator<DistoDspNone, DistoGainMapNone>;
};

// The input pre-distortion: the "Harder" shaper alone.
using InputDisto = BaseType<3>::Algo;

}  // namespace disto_type_list
