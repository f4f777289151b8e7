/*
 * Drives audio units the way a host does: opens an instance through an entry function, sets
 * properties and parameters, initialises, renders and closes, then reaches the C++ object behind
 * the instance to see what arrived there. The probe classes record their calls and produce output
 * that names its bus and channel, while small holders own an instance or an output list for the
 * length of a test. The order of calls matters, since a render before initialising is refused and
 * the slice limit cannot be changed after it. Further tests cover Core Foundation values, event
 * loop timers run on times handed to the pump, and parameter event listeners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/coreaudio/AUBase.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFNumber.h"

namespace {

// A component that records what reaches it. A render fills the output bus whose buffers are
// prepared with 10 * bus + channel + 1.
class Probe : public AUBase {
public:
  // The 0 is the number of inputs, so the input scope exists but has no elements; several refusals
  // below rest on that.
  explicit Probe(ComponentInstance ci, UInt32 nbr_outputs = 1) : AUBase(ci, 0, nbr_outputs) {}
  // The hook through which ComponentEntryPoint hands on selectors. It takes a Probe*, so Fast and
  // TwoBusProbe can inherit it as it stands.
  static OSStatus ComponentEntryDispatch(ComponentParameters* p, Probe* This) {
    return AUBaseComponentEntryDispatch(p, This);
  }
  // Records the arguments before the base sees them, so a call that the base refuses still shows
  // in last. The base keeps the value that AudioUnitGetParameter reads back.
  OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element, Float32 value,
                        UInt32 offset) override {
    last = {id, scope, element, value, offset};
    return AUBase::SetParameter(id, scope, element, value, offset);
  }
  // Buses without prepared buffers are skipped, which leaves just the bus being rendered: bus 1,
  // channel 1 gets 10 * 1 + 1 + 1 = 12. nbr_renders goes up once per call, so a test can tell a
  // render refused beforehand from one that reached the unit.
  OSStatus Render(AudioUnitRenderActionFlags&, const AudioTimeStamp&, UInt32 frames) override {
    for (UInt32 bus = 0; bus < Outputs().GetNumberOfElements(); ++bus) {
      AUOutputElement* out = GetOutput(bus);
      if (!out->BuffersAreValid()) continue;
      AudioBufferList& abl = out->GetBufferList();
      for (UInt32 c = 0; c < abl.mNumberBuffers; ++c) {
        float* p = static_cast<float*>(abl.mBuffers[c].mData);
        for (UInt32 i = 0; i < frames; ++i) p[i] = float(10 * bus + c + 1);
      }
    }
    ++nbr_renders;
    return 0;
  }
  // The members stand in the order of SetParameter's arguments, because SetParameter fills them
  // with a braced list.
  struct Call {
    AudioUnitParameterID id;
    AudioUnitScope scope;
    AudioUnitElement element;
    Float32 value;
    UInt32 offset;
  } last{};
  int nbr_renders = 0;
};

// The handle is the instance's storage word. It is cast to the class only to fit Dispatch's
// signature and is not used as an object here.
ComponentResult probe_entry(ComponentParameters* p, Handle h) {
  return ComponentEntryPoint<Probe>::Dispatch(p, reinterpret_cast<Probe*>(h));
}

// Owns one open Probe instance and closes it at the end of the scope. It must not be copied, as
// both copies would close the same instance. A failed open leaves au null, and probe() may then
// not be called.
struct Opened {
  Opened() {
    ComponentDescription d{kAudioUnitType_MusicDevice, 0x61626364, 0x65666768, 0, 0};
    au = zolt_open_component(probe_entry, &d, nullptr);
  }
  ~Opened() { CloseComponent(au); }
  // The storage holds a ComponentBase pointer, so the cast goes back to that type first and then
  // down to Probe; a direct cast from the storage would be wrong if the base did not sit at the
  // start of the object. The reference ends with the instance.
  Probe& probe() const { return *static_cast<Probe*>(reinterpret_cast<ComponentBase*>(GetComponentInstanceStorage(au))); }
  AudioUnit au;
};

// An output list of n one-channel buffers. With own set they point at zeroed memory held here;
// without it their data pointers are null, which asks the unit to supply its own.
struct Buffers {
  explicit Buffers(UInt32 n, UInt32 frames, bool own) : data(n, std::vector<float>(frames, 0.0f)) {
    // AudioBufferList declares room for a single AudioBuffer, so a longer list needs raw bytes:
    // the part before the array plus n entries. With 8-byte pointers two channels take 8 + 2 * 16
    // = 40 bytes.
    mem.resize(offsetof(AudioBufferList, mBuffers) + n * sizeof(AudioBuffer));
    list()->mNumberBuffers = n;
    // The byte size is filled in even when there is no memory: 64 frames of 4-byte floats give
    // 256.
    for (UInt32 c = 0; c < n; ++c) list()->mBuffers[c] = {1, frames * 4, own ? data[c].data() : nullptr};
  }
  AudioBufferList* list() { return reinterpret_cast<AudioBufferList*>(mem.data()); }
  // The list points into these vectors, so they must not be resized or copied apart from it. After
  // a render without own memory the samples are elsewhere and have to be read through the list.
  std::vector<std::vector<float>> data;
  std::vector<UInt8> mem;
};

}  // namespace

TEST(ComponentDispatch, ArgumentsArriveInTheirPlaces) {
  Opened o;
  ASSERT_NE(o.au, nullptr);
  EXPECT_EQ(AudioUnitSetParameter(o.au, 7, kAudioUnitScope_Global, 0, 0.25f, 13), 0);
  EXPECT_EQ(o.probe().last.id, 7u);
  EXPECT_EQ(o.probe().last.value, 0.25f);
  EXPECT_EQ(o.probe().last.offset, 13u);
  float v = 0;
  EXPECT_EQ(AudioUnitGetParameter(o.au, 7, kAudioUnitScope_Global, 0, &v), 0);
  EXPECT_EQ(v, 0.25f);
  // Parameter 8 has not been set on this instance, and reading it is an error rather than a 0.
  EXPECT_EQ(AudioUnitGetParameter(o.au, 8, kAudioUnitScope_Global, 0, &v), kAudioUnitErr_InvalidParameter);
  AudioUnitSetParameter(o.au, 2, kAudioUnitScope_Global, 0, 0.5f, 0);
  AudioUnitParameterID ids[2] = {0, 0};
  UInt32 ids_size = sizeof(ids);
  ASSERT_EQ(AudioUnitGetProperty(o.au, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, ids, &ids_size), 0);
  EXPECT_EQ(ids_size, sizeof(ids));
  // The identifiers come back in ascending order, not in the order of setting: 7 was set before 2.
  EXPECT_EQ(ids[0], 2u);
  EXPECT_EQ(ids[1], 7u);
  // Two different refusals: the input scope is known but the probe has no inputs, whereas 9 is no
  // scope at all.
  EXPECT_EQ(AudioUnitSetParameter(o.au, 7, kAudioUnitScope_Input, 0, 1.0f, 0), kAudioUnitErr_InvalidElement);
  EXPECT_EQ(AudioUnitSetParameter(o.au, 7, 9, 0, 1.0f, 0), kAudioUnitErr_InvalidScope);
  EXPECT_EQ(zolt_call_component(o.au, 0x7777, 0, nullptr), badComponentSelector);
  UInt32 size = 0;
  Boolean w = false;
  EXPECT_EQ(AudioUnitGetPropertyInfo(o.au, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &size, &w), 0);
  EXPECT_EQ(size, sizeof(AudioStreamBasicDescription));
  EXPECT_EQ(AudioUnitGetPropertyInfo(o.au, 9999, kAudioUnitScope_Global, 0, &size, &w), kAudioUnitErr_InvalidProperty);
  // A short buffer gets the start of the answer.
  Float64 rate = 0;
  // Half of the 8 bytes of a Float64, so rate ends up partly written and only the status is worth
  // checking.
  UInt32 short_size = 4;
  EXPECT_EQ(AudioUnitGetProperty(o.au, kAudioUnitProperty_SampleRate, kAudioUnitScope_Output, 0, &rate, &short_size), 0);
}

// A component whose element creation runs out of memory is refused and freed.
TEST(ComponentDispatch, OpenThatThrowsFreesTheObject) {
  // The constructor has finished by the time PostConstructor throws, so a whole object exists that
  // the entry code must delete itself. alive() goes to 1 in the constructor and back to 0 only if
  // the destructor runs.
  struct Failing : public AUBase {
    explicit Failing(ComponentInstance ci) : AUBase(ci, 0, 1) { ++alive(); }
    ~Failing() override { --alive(); }
    void PostConstructor() override { throw std::bad_alloc(); }
    // A local class may not have a static data member, so the count lives in a function.
    static int& alive() {
      static int n = 0;
      return n;
    }
    static OSStatus ComponentEntryDispatch(ComponentParameters* p, Failing* This) {
      return AUBaseComponentEntryDispatch(p, This);
    }
  };
  // Captures nothing, and so converts to the plain function pointer that opening a component
  // needs.
  auto entry = [](ComponentParameters* p, Handle h) -> ComponentResult {
    return ComponentEntryPoint<Failing>::Dispatch(p, reinterpret_cast<Failing*>(h));
  };
  OSStatus status = 0;
  EXPECT_EQ(zolt_open_component(entry, nullptr, &status), nullptr);
  // The bad_alloc does not cross the C call: it comes back as this status together with a null
  // instance.
  EXPECT_EQ(status, -108);
  EXPECT_EQ(Failing::alive(), 0);
}

// One instance goes through the checks in a host's order. The slice limit has to be set before
// initialising, and the render count must stay 0 until the first call that passes each check.
TEST(ComponentDispatch, RenderChecks) {
  Opened o;
  Buffers two(2, 64, true);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  EXPECT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 64, two.list()), kAudioUnitErr_Uninitialized);
  UInt32 max = 64;
  ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, 4), 0);
  ASSERT_EQ(AudioUnitInitialize(o.au), 0);
  EXPECT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, 4),
            kAudioUnitErr_Initialized);
  // The buffers do hold 65 frames, so the limit of 64 is the only reason left for the refusal.
  Buffers big(2, 65, true);
  EXPECT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 65, big.list()), kAudioUnitErr_TooManyFramesToProcess);
  // The unit's output has two channels, and a list of one buffer is not accepted for it.
  Buffers one(1, 64, true);
  EXPECT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 64, one.list()), -50);
  // The probe has a single output, so bus 1 is already past the end.
  EXPECT_EQ(AudioUnitRender(o.au, &flags, &ts, 1, 64, two.list()), kAudioUnitErr_InvalidElement);
  EXPECT_EQ(o.probe().nbr_renders, 0);
  ASSERT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 64, two.list()), 0);
  // The last frame of channel 1 on bus 0: 10 * 0 + 1 + 1 = 2. A render that stopped short of the
  // slice would leave 0 here.
  EXPECT_EQ(two.data[1][63], 2.0f);
  Buffers none(2, 32, false);  // the unit's own buffers are handed back
  ASSERT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 32, none.list()), 0);
  ASSERT_NE(none.list()->mBuffers[0].mData, nullptr);
  EXPECT_EQ(static_cast<float*>(none.list()->mBuffers[0].mData)[31], 1.0f);
  // The output's buffers count as valid only while a render is under way. Probe::Render relies on
  // this to tell which bus is wanted.
  EXPECT_FALSE(o.probe().GetOutput(0)->BuffersAreValid());
}

// A class with a render entry of its own gets the render selector there, with the instance's
// storage, and every other selector through its dispatch; what the entry throws is answered
// as the dispatch answers it, and an instance without an object is refused.
TEST(ComponentDispatch, ARenderEntryTakesTheRenderSelectorAlone) {
  // A Probe whose static RenderEntry makes ComponentEntryPoint send it the render selector
  // directly.
  struct Fast : public Probe {
    explicit Fast(ComponentInstance ci) : Probe(ci) {}
    // storage is the instance's storage word and only looks like a Fast; Object turns it into the
    // real one, or null when there is none. Guarded runs the body and turns a thrown status into
    // the returned result. nbr_fast goes up before the throw, so a failed render still counts as
    // having come this way.
    static ComponentResult RenderEntry(ComponentParameters* p, Fast* storage) {
      Fast* This = ComponentEntryPoint<Fast>::Object(storage);
      if (This == nullptr) return badComponentInstance;
      return ComponentEntryPoint<Fast>::Guarded([&]() -> ComponentResult {
        ++This->nbr_fast;
        if (This->fail != 0) throw This->fail;
        return ComponentResult(AUBaseComponentEntryDispatch(p, This));
      });
    }
    int nbr_fast = 0;
    // A value other than 0 is thrown by the next render, before it gets to Probe::Render.
    OSStatus fail = 0;
  };
  auto entry = [](ComponentParameters* p, Handle h) -> ComponentResult {
    return ComponentEntryPoint<Fast>::Dispatch(p, reinterpret_cast<Fast*>(h));
  };
  ComponentDescription d{kAudioUnitType_MusicDevice, 0x61626364, 0x65666768, 0, 0};
  AudioUnit au = zolt_open_component(entry, &d, nullptr);
  ASSERT_NE(au, nullptr);
  Fast& fast = *static_cast<Fast*>(reinterpret_cast<ComponentBase*>(GetComponentInstanceStorage(au)));
  Buffers two(2, 64, true);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  UInt32 max = 64;
  ASSERT_EQ(AudioUnitSetProperty(au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, 4), 0);
  ASSERT_EQ(AudioUnitInitialize(au), 0);
  // Opening, setting the property and initialising went through the ordinary dispatch, so the
  // render entry has seen nothing yet.
  EXPECT_EQ(fast.nbr_fast, 0);
  ASSERT_EQ(AudioUnitRender(au, &flags, &ts, 0, 64, two.list()), 0);
  EXPECT_EQ(fast.nbr_fast, 1);
  EXPECT_EQ(fast.nbr_renders, 1);
  EXPECT_EQ(two.data[1][63], 2.0f);
  fast.fail = kAudioUnitErr_CannotDoInCurrentContext;
  EXPECT_EQ(AudioUnitRender(au, &flags, &ts, 0, 64, two.list()), kAudioUnitErr_CannotDoInCurrentContext);
  // The failed render reached the entry, giving 2, but threw before dispatching, so the probe's
  // own count stays at 1.
  EXPECT_EQ(fast.nbr_fast, 2);
  EXPECT_EQ(fast.nbr_renders, 1);
  CloseComponent(au);
  // The call block of a render to an instance whose storage holds nothing.
  struct {
    // Follows the layout of a ComponentParameters block with room for the five argument words of a
    // render. The padding puts params on an 8-byte boundary, and 5 * 8 = 40 bytes still fits the
    // one-byte size.
    UInt8 flags = 0;
    UInt8 size = 5 * sizeof(long);
    SInt16 what = kAudioUnitRenderSelect;
    UInt32 padding = 0;
    long params[5] = {};
  } block;
  EXPECT_EQ(entry(reinterpret_cast<ComponentParameters*>(&block), nullptr), ComponentResult(badComponentInstance));
}

namespace {

// The probe with two output buses.
class TwoBusProbe : public Probe {
public:
  // Two outputs, so that a render of one bus can be told from a render of the other by the values
  // it leaves.
  explicit TwoBusProbe(ComponentInstance ci) : Probe(ci, 2) {}
};

ComponentResult two_bus_entry(ComponentParameters* p, Handle h) {
  return ComponentEntryPoint<TwoBusProbe>::Dispatch(p, reinterpret_cast<TwoBusProbe*>(h));
}

}  // namespace

// Each bus renders into its own element, the first (looked up apart from the others) as the
// second; a bus past them is refused, and both scopes answer their elements as the element list
// has them.
TEST(ComponentDispatch, EachOutputBusRendersIntoItsOwnElement) {
  ComponentDescription d{kAudioUnitType_MusicDevice, 0x61626364, 0x65666768, 0, 0};
  AudioUnit au = zolt_open_component(two_bus_entry, &d, nullptr);
  ASSERT_NE(au, nullptr);
  auto& unit = *static_cast<TwoBusProbe*>(reinterpret_cast<ComponentBase*>(GetComponentInstanceStorage(au)));
  // Element 2 is past both buses, so the two ways of looking up an output are also compared where
  // there is nothing to find.
  for (UInt32 e = 0; e < 3; ++e) {
    EXPECT_EQ(unit.GetOutput(e), static_cast<AUIOElement*>(unit.Outputs().GetElement(e))) << e;
    EXPECT_EQ(unit.GetInput(e), nullptr) << e;
    EXPECT_EQ(unit.Globals().GetIOElement(e), nullptr) << e;  // global elements have no buffers
  }
  EXPECT_NE(unit.GetOutput(0), unit.GetOutput(1));
  ASSERT_EQ(AudioUnitInitialize(au), 0);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  for (UInt32 bus = 0; bus < 2; ++bus) {
    // Renders each bus into the host's memory first and then with null pointers, where the unit
    // must hand back its own. The values are the same both times, 12 for channel 1 of bus 1; only
    // the address tells whose memory was used.
    for (bool own : {true, false}) {
      Buffers b(2, 16, own);
      ASSERT_EQ(AudioUnitRender(au, &flags, &ts, bus, 16, b.list()), 0) << bus;
      for (UInt32 c = 0; c < 2; ++c) {
        const auto* p = static_cast<const float*>(b.list()->mBuffers[c].mData);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[15], float(10 * bus + c + 1)) << bus << " " << c;
        EXPECT_EQ(p == b.data[c].data(), own);
      }
      EXPECT_FALSE(unit.GetOutput(bus)->BuffersAreValid());
    }
  }
  Buffers two(2, 16, true);
  // Valid buffers and an initialised unit leave the bus number as the only thing wrong: the buses
  // are 0 and 1.
  EXPECT_EQ(AudioUnitRender(au, &flags, &ts, 2, 16, two.list()), kAudioUnitErr_InvalidElement);
  CloseComponent(au);
}

// What an entry is handed, word for word: the selector, the size of the argument words, the
// words last argument first and 0 in the words past them, for each count of arguments; a render
// whose flags, time stamp or list is missing is refused before it reaches the unit, and no call
// reaches an instance that is not there.
TEST(ComponentDispatch, CallBlocksCarryTheirWordsLastFirst) {
  // size starts at -1, so a call that does not arrive differs from one that arrives without
  // arguments and has size 0.
  struct Seen {
    SInt16 what = 0;
    int size = -1;
    long words[8] = {};
  };
  // Static, because the entry below has to be captureless and can reach only objects that need no
  // capture.
  static Seen seen;
  auto entry = [](ComponentParameters* p, Handle) -> ComponentResult {
    // Opening and closing are answered with success but not recorded, so seen holds nothing but
    // the call under test. No object is created for this instance.
    if (p->what == kComponentOpenSelect || p->what == kComponentCloseSelect) return 0;
    seen.what = p->what;
    seen.size = p->paramSize;
    // Copies all eight words whatever paramSize says, since the words past the arguments are
    // checked as well.
    std::memcpy(seen.words, p->params, sizeof(seen.words));
    return 0;
  };
  ComponentInstance u = zolt_open_component(entry, nullptr, nullptr);
  ASSERT_NE(u, nullptr);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  AudioBufferList list{};
  Float32 value = 0;
  // Pointers travel in the block as long words, so the expected ones are turned into the same
  // form.
  auto word = [](const void* p) { return long(reinterpret_cast<std::uintptr_t>(p)); };
  struct Case {
    const char* what;
    std::function<void()> call;
    SInt16 selector;
    std::vector<long> args;  // in argument order
  };
  const long eight[8] = {11, 12, 13, 14, 15, 16, 17, 18};
  const Case cases[] = {
      {"render", [&] { AudioUnitRender(u, &flags, &ts, 3, 17, &list); }, kAudioUnitRenderSelect,
       {word(&flags), word(&ts), 3, 17, word(&list)}},
      {"get parameter", [&] { AudioUnitGetParameter(u, 7, 2, 1, &value); }, kAudioUnitGetParameterSelect,
       {7, 2, 1, word(&value)}},
      {"reset", [&] { AudioUnitReset(u, 2, 9); }, kAudioUnitResetSelect, {2, 9}},
      {"MIDI event", [&] { MusicDeviceMIDIEvent(u, 0x93, 60, 100, 5); }, kMusicDeviceMIDIEventSelect,
       {0x93, 60, 100, 5}},
      {"initialise", [&] { AudioUnitInitialize(u); }, kAudioUnitInitializeSelect, {}},
      {"three words", [&] { zolt_call_component(u, 0x1234, 3, eight); }, 0x1234, {11, 12, 13}},
      {"eight words", [&] { zolt_call_component(u, 0x1235, 8, eight); }, 0x1235, {11, 12, 13, 14, 15, 16, 17, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Should the block's memory be used again without clearing, the old words would show up as
    // values other than 0 past the next call's arguments.
    zolt_call_component(u, 0x7fff, 8, eight);  // every word of the last block set
    seen = Seen{};
    c.call();
    EXPECT_EQ(seen.what, c.selector);
    const int n = int(c.args.size());
    ASSERT_EQ(seen.size, n * int(sizeof(long)));
    // Argument i sits at word n - 1 - i. For the five arguments of a render the flags are in word
    // 4 and the buffer list in word 0.
    for (int i = 0; i < n; ++i) EXPECT_EQ(seen.words[n - 1 - i], c.args[std::size_t(i)]) << "argument " << i;
    for (int i = n; i < 8; ++i) EXPECT_EQ(seen.words[i], 0) << "word " << i;
  }
  CloseComponent(u);

  // A real unit from here on, to show by its render count that the bad calls are stopped before
  // reaching it.
  Opened o;
  UInt32 max = 64;
  ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, 4), 0);
  ASSERT_EQ(AudioUnitInitialize(o.au), 0);
  Buffers two(2, 64, true);
  EXPECT_EQ(AudioUnitRender(o.au, nullptr, &ts, 0, 64, two.list()), -50);
  EXPECT_EQ(AudioUnitRender(o.au, &flags, nullptr, 0, 64, two.list()), -50);
  EXPECT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 64, nullptr), -50);
  EXPECT_EQ(o.probe().nbr_renders, 0);
  EXPECT_EQ(AudioUnitRender(nullptr, &flags, &ts, 0, 64, two.list()), badComponentInstance);
  EXPECT_EQ(AudioUnitReset(nullptr, 0, 0), badComponentInstance);
  // Eight words went through above; nine are more than a call can carry.
  EXPECT_EQ(zolt_call_component(o.au, kAudioUnitResetSelect, 9, eight), -50);
}

// The beat-and-tempo call through the callbacks last set: the host's own user data and the
// caller's pointers reach it and its result comes back; with no call set, none is made.
TEST(ComponentDispatch, HostBeatAndTempoCallTakesTheCallbacksLastSet) {
  // What the host answers. tempo also picks the status: a value above 0 succeeds, and 0 or less
  // gives -1.
  struct Host {
    double beat, tempo;
    int nbr_calls = 0;
  };
  // Writes both values before returning a failure, so the case with tempo -1 can check that the
  // status and the values come through together. Either pointer may be null. It captures nothing
  // and finds its Host through the user data.
  static constexpr HostCallback_GetBeatAndTempo answer = [](void* user, Float64* beat,
                                                            Float64* tempo) -> OSStatus {
    Host& h = *static_cast<Host*>(user);
    ++h.nbr_calls;
    if (beat != nullptr) *beat = h.beat;
    if (tempo != nullptr) *tempo = h.tempo;
    return h.tempo > 0 ? 0 : -1;
  };
  Opened o;
  Host first{4.5, 120}, second{8, -1};
  // The cases run on one instance and each setting replaces the one before. The last keeps a host
  // but drops the call, which shows that the missing call and not missing user data decides the
  // answer.
  const struct {
    Host* host;
    HostCallback_GetBeatAndTempo proc;
    OSStatus result;
    double beat, tempo;
  } cases[] = {{nullptr, nullptr, kAudioUnitErr_CannotDoInCurrentContext, 0, 0},
               {&first, answer, 0, 4.5, 120},
               {&second, answer, -1, 8, -1},
               {&first, nullptr, kAudioUnitErr_CannotDoInCurrentContext, 0, 0}};
  for (const auto& c : cases) {
    HostCallbackInfo cb{};
    cb.hostUserData = c.host;
    cb.beatAndTempoProc = c.proc;
    // Another callback is set in each case, so a structure that is not empty must still be seen to
    // lack the beat-and-tempo call.
    cb.musicalTimeLocationProc = [](void*, UInt32*, Float32*, UInt32*, Float64*) -> OSStatus { return 0; };
    ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &cb,
                                   sizeof(cb)),
              0);
    const int calls_before = first.nbr_calls + second.nbr_calls;
    // The cases without a call expect these zeros back, meaning that the caller's variables were
    // left alone.
    Float64 beat = 0, tempo = 0;
    EXPECT_EQ(o.probe().CallHostBeatAndTempo(&beat, &tempo), c.result);
    EXPECT_EQ(beat, c.beat);
    EXPECT_EQ(tempo, c.tempo);
    EXPECT_EQ(first.nbr_calls + second.nbr_calls, calls_before + (c.proc != nullptr ? 1 : 0));
    EXPECT_EQ(o.probe().GetHostCallbacks().hostUserData, c.host);
  }
}

TEST(ComponentDispatch, StreamFormatsAreChecked) {
  Opened o;
  // Differs from the 44100 read back below, so a format taken in spite of the refusal would show.
  CAStreamBasicDescription f(96000, 2, false);
  EXPECT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &f, sizeof(f)),
            kAudioUnitErr_PropertyNotWritable);  // the probe keeps its format
  CAStreamBasicDescription read;
  UInt32 size = sizeof(read);
  ASSERT_EQ(AudioUnitGetProperty(o.au, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &read, &size), 0);
  EXPECT_EQ(read.mSampleRate, 44100.0);
  EXPECT_EQ(read.mChannelsPerFrame, 2u);
  EXPECT_TRUE(read.IsCanonicalNonInterleavedFloat());
}

TEST(ClassInfo, RoundTripAndRefusals) {
  Opened o;
  AudioUnitSetParameter(o.au, 3, kAudioUnitScope_Global, 0, 0.5f, 0);
  AudioUnitSetParameter(o.au, 9, kAudioUnitScope_Global, 0, -2.0f, 0);
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  // The caller gets a reference of its own to the saved state and releases it at the end of the
  // test.
  ASSERT_EQ(AudioUnitGetProperty(o.au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size), 0);
  // Moves the parameter off its saved 0.5, so that reading 0.5 after the restore can only come
  // from the state.
  AudioUnitSetParameter(o.au, 3, kAudioUnitScope_Global, 0, 0.9f, 0);
  ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, sizeof(state)), 0);
  float v = 0;
  AudioUnitGetParameter(o.au, 3, kAudioUnitScope_Global, 0, &v);
  EXPECT_EQ(v, 0.5f);

  // One fault per case: a key whose number is replaced, or, when key is null, a data value that is
  // cut short.
  struct Case {
    const char* key;
    SInt32 number;
    int cut;  // bytes removed from "data" (-1: none)
  };
  // The probe was opened with subtype 0x61626364 and manufacturer 0x65666768, so 0 and 1 cannot
  // match them. The last two cases shorten the data by 1 and by 9 bytes.
  const Case cases[] = {{"version", 1, -1}, {"subtype", 0, -1}, {"manufacturer", 1, -1}, {nullptr, 0, 1}, {nullptr, 0, 9}};
  // Neither the saved 0.5 nor the 0.9 set later. A state applied in part before being refused
  // would leave 0.5 here.
  AudioUnitSetParameter(o.au, 3, kAudioUnitScope_Global, 0, 0.75f, 0);
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so faults do not add up and the saved state stays whole.
    CFMutableDictionaryRef d = CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(state));
    if (c.key != nullptr) {
      CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt32Type, &c.number);
      CFDictionarySetValue(d, __CFStringMakeConstantString(c.key), n);
      // The dictionary holds its own reference, so the one from creating the number is given up at
      // once.
      CFRelease(n);
    } else {
      // Borrowed from the dictionary and therefore not released here, unlike the shortened copy
      // made from it.
      CFDataRef data = static_cast<CFDataRef>(CFDictionaryGetValue(d, CFSTR("data")));
      CFDataRef cut = CFDataCreate(nullptr, CFDataGetBytePtr(data), CFDataGetLength(data) - c.cut);
      CFDictionarySetValue(d, CFSTR("data"), cut);
      CFRelease(cut);
    }
    // The property's value is the reference itself, so the call needs the address of a variable
    // that holds it.
    CFPropertyListRef p = d;
    EXPECT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &p, sizeof(p)),
              kAudioUnitErr_InvalidPropertyValue)
        << (c.key != nullptr ? c.key : "data");
    CFRelease(d);
    AudioUnitGetParameter(o.au, 3, kAudioUnitScope_Global, 0, &v);
    EXPECT_EQ(v, 0.75f);
  }
  CFRelease(state);
}

TEST(CoreFoundation, DictionaryDataNumber) {
  CFMutableDictionaryRef d = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  const UInt8 bytes[] = {1, 2, 3};
  CFDataRef data = CFDataCreate(nullptr, bytes, 3);
  CFDictionarySetValue(d, CFSTR("k"), data);
  // One reference belongs to the creator and one to the dictionary. Setting the same value again
  // must take a new reference and drop the old one, which leaves 2, and removing the key brings it
  // back to 1.
  EXPECT_EQ(CFGetRetainCount(data), 2);
  CFDictionarySetValue(d, CFSTR("k"), data);
  EXPECT_EQ(CFGetRetainCount(data), 2);
  EXPECT_EQ(CFDictionaryGetCount(d), 1);
  CFStringRef other_key = CFStringCreateWithCString(nullptr, "k", kCFStringEncodingUTF8);
  EXPECT_EQ(CFDictionaryGetValue(d, other_key), data);  // keys compare by value
  CFRelease(other_key);
  CFDictionaryRemoveValue(d, CFSTR("k"));
  EXPECT_EQ(CFGetRetainCount(data), 1);
  CFRelease(data);
  CFRelease(d);
  // A negative length gives no object, whereas a length of 0 with a null pointer is a valid empty
  // one.
  EXPECT_EQ(CFDataCreate(nullptr, nullptr, -1), nullptr);
  CFDataRef empty = CFDataCreate(nullptr, nullptr, 0);
  EXPECT_EQ(CFDataGetLength(empty), 0);
  CFRelease(empty);

  // Above the largest SInt32, 2147483647, yet exact as a 64-bit integer, so the same number fails
  // one conversion and passes the other.
  const double big = 3e9;
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberDoubleType, &big);
  SInt32 i32 = 0;
  SInt64 i64 = 0;
  EXPECT_FALSE(CFNumberGetValue(n, kCFNumberSInt32Type, &i32));
  EXPECT_TRUE(CFNumberGetValue(n, kCFNumberSInt64Type, &i64));
  EXPECT_EQ(i64, 3000000000);
  CFRelease(n);
  // Not a number has no integer value, so the conversion must report failure rather than give some
  // result.
  const double nan = NAN;
  CFNumberRef nn = CFNumberCreate(nullptr, kCFNumberDoubleType, &nan);
  EXPECT_FALSE(CFNumberGetValue(nn, kCFNumberSInt32Type, &i32));
  CFRelease(nn);
}

namespace {

// remove_me has two uses: timer_a removes itself when it finds its own reference there, and
// timer_installs keeps the timer it installed there.
struct TimerLog {
  std::vector<int> fired;
  EventLoopTimerRef remove_me = nullptr;
};

// The way the callbacks reach the running test's log. It must point at a live TimerLog before a
// pump can fire a timer, and each test clears it before its log goes out of scope.
TimerLog* g_log = nullptr;

// Logs first and then may remove the timer that is firing, so the pump has to cope with an entry
// that vanishes during its own callback.
void timer_a(EventLoopTimerRef t, void*) {
  g_log->fired.push_back(1);
  if (g_log->remove_me == t) RemoveEventLoopTimer(t);
}
void timer_b(EventLoopTimerRef, void*) { g_log->fired.push_back(2); }

}  // namespace

TEST(EventLoop, TimersFireWhenDueAndMayRemoveThemselves) {
  TimerLog log;
  g_log = &log;
  // Timers may be left from elsewhere in the process, so the end of the test compares with this
  // count and not with 0.
  const int base = zolt_event_loop_nbr_timers();
  EventLoopTimerRef a = nullptr, b = nullptr, once = nullptr;
  ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 0.01, timer_a, nullptr, &a), 0);
  ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0.05, 0.1, timer_b, nullptr, &b), 0);
  // An interval of 0 makes a one-shot, which leaves the loop after firing without being removed.
  ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 0, timer_b, nullptr, &once), 0);
  EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 0.1, nullptr, nullptr, &once), -50);
  // The pump goes by the time it is given, not by a clock, so the test needs no waiting and any
  // starting value will do.
  const double t0 = 5000;
  EXPECT_EQ(zolt_event_loop_pump(t0), 2);           // a and the one-shot; b waits for its delay
  EXPECT_EQ(zolt_event_loop_pump(t0 + 0.005), 0);   // a not due yet
  // By now a has missed several of its 0.01 intervals but fires once: a pump calls a due timer a
  // single time and does not catch up.
  EXPECT_EQ(zolt_event_loop_pump(t0 + 0.06), 2);    // a and b
  log.remove_me = a;
  EXPECT_EQ(zolt_event_loop_pump(t0 + 0.2), 2);     // a removes itself while firing
  EXPECT_EQ(zolt_event_loop_pump(t0 + 0.4), 1);
  // By pump: 1 2, nothing, 1 2, 1 2, and 2 alone once a is gone.
  EXPECT_EQ(log.fired, (std::vector<int>{1, 2, 1, 2, 1, 2, 2}));
  // It has already removed itself, and a second removal is an error.
  EXPECT_EQ(RemoveEventLoopTimer(a), -50);
  EXPECT_EQ(RemoveEventLoopTimer(b), 0);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base);
  g_log = nullptr;
}

namespace {

// Installs a one-shot timer_b the first time it fires.
void timer_installs(EventLoopTimerRef, void*) {
  g_log->fired.push_back(3);
  // remove_me doubles as the mark that this was done, as the new timer's reference is stored into
  // it. A second firing would find it set and install nothing.
  if (g_log->remove_me == nullptr) InstallEventLoopTimer(GetMainEventLoop(), 0, 0, timer_b, nullptr, &g_log->remove_me);
}

}  // namespace

// The pumps a host makes between two due times fire nothing, yet keep the loop's time, and a
// timer installed after them (from outside or from a timer that fires) is seen by the next pump
// even when the others are not due for long.
TEST(EventLoop, PumpsBetweenDueTimesKeepTheTimeAndSeeNewTimers) {
  TimerLog log;
  g_log = &log;
  const int base = zolt_event_loop_nbr_timers();
  const double t0 = 7000;  // the times below are exact in binary
  EXPECT_EQ(zolt_event_loop_pump(t0), 0);  // no timer of this test yet
  EventLoopTimerRef a = nullptr, once = nullptr, c = nullptr;
  // The delay runs from the first pump after installing, not from the last one before it: that
  // pump is at t0 + 0.5, so a is due at t0 + 1.5 and then every 4, next at t0 + 5.5.
  ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 1, 4, timer_a, nullptr, &a), 0);
  EXPECT_EQ(zolt_event_loop_pump(t0 + 0.5), 0);  // a first fires at t0 + 1.5
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(zolt_event_loop_pump(t0 + 0.5 + 0.125 * i), 0);
  // The seventh pump was at 0.5 + 0.125 * 7 = 1.375. Although nothing was due, the loop's time
  // moved on with each.
  EXPECT_EQ(zolt_event_loop_last_time(), t0 + 1.375);
  EXPECT_EQ(zolt_event_loop_pump(t0 + 1.5), 1);
  EXPECT_EQ(zolt_event_loop_pump(t0 + 1.625), 0);
  ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 0, timer_b, nullptr, &once), 0);
  EXPECT_EQ(zolt_event_loop_pump(t0 + 1.75), 1);  // the one-shot, long before a is due again
  // The next pump, at t0 + 2, starts its delay of 1, so it is due at t0 + 3.
  ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 1, 0, timer_installs, nullptr, &c), 0);
  EXPECT_EQ(zolt_event_loop_pump(t0 + 2), 0);
  // The count of 1 shows that a timer installed while the pump is firing waits for the next pump,
  // even with a delay of 0.
  EXPECT_EQ(zolt_event_loop_pump(t0 + 3), 1);      // c, which installs a one-shot
  EXPECT_EQ(zolt_event_loop_pump(t0 + 3.125), 1);  // that one-shot; a is due at t0 + 5.5
  EXPECT_EQ(zolt_event_loop_pump(t0 + 5.375), 0);
  EXPECT_EQ(zolt_event_loop_pump(t0 + 5.5), 1);
  EXPECT_EQ(log.fired, (std::vector<int>{1, 2, 3, 2, 1}));
  EXPECT_EQ(zolt_event_loop_pump(t0 + 2), 0);  // an earlier time leaves the loop's as it is
  EXPECT_EQ(zolt_event_loop_last_time(), t0 + 5.5);
  // Only a repeats and has to be removed. The three one-shots went by themselves, or the count
  // below would not be back at base.
  EXPECT_EQ(RemoveEventLoopTimer(a), 0);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base);
  g_log = nullptr;
}

namespace {

// Packs parameter and event type into one number, id * 10 + type, so the log can be compared as a
// plain list: 41 is parameter 4 with type 1. user is the test's vector and must outlive the
// listener.
void heard(void* user, void*, const AudioUnitEvent* ev, UInt64, AudioUnitParameterValue) {
  static_cast<std::vector<UInt32>*>(user)->push_back(ev->mArgument.mParameter.mParameterID * 10 + ev->mEventType);
}

}  // namespace

TEST(AUEvents, ListenersHearTheirUnitAndParameter) {
  Opened o;
  Opened other;
  std::vector<UInt32> got;
  AUEventListenerRef l = nullptr;
  ASSERT_EQ(AUEventListenerCreate(heard, &got, nullptr, nullptr, 0, 0, &l), 0);
  AudioUnitEvent want{};
  want.mEventType = kAudioUnitEvent_BeginParameterChangeGesture;
  want.mArgument.mParameter = {o.au, 4, 0, 0};
  AUEventListenerAddEventType(l, nullptr, &want);
  want.mEventType = kAudioUnitEvent_EndParameterChangeGesture;
  // Only the event type and the parameter change; the unit is still o.au. The listener thus hears
  // begins of parameter 4 alone but ends of any parameter of that unit.
  want.mArgument.mParameter.mParameterID = kAUParameterListener_AnyParameter;
  AUEventListenerAddEventType(l, nullptr, &want);
  // The tests read the log straight after sending, so events have to be delivered before the
  // notify call returns.
  auto send = [](AudioUnit au, UInt32 type, UInt32 id) {
    AudioUnitEvent e{};
    e.mEventType = type;
    e.mArgument.mParameter = {au, id, 0, 0};
    AUEventListenerNotify(nullptr, nullptr, &e);
  };
  // Of the five events the first and the fourth match. The others have the wrong parameter, the
  // wrong unit and an event type that was not asked for.
  send(o.au, kAudioUnitEvent_BeginParameterChangeGesture, 4);
  send(o.au, kAudioUnitEvent_BeginParameterChangeGesture, 5);
  send(other.au, kAudioUnitEvent_EndParameterChangeGesture, 4);
  send(o.au, kAudioUnitEvent_EndParameterChangeGesture, 6);
  send(o.au, kAudioUnitEvent_ParameterValueChange, 4);
  EXPECT_EQ(got, (std::vector<UInt32>{41, 62}));
  AUListenerDispose(l);
  // The same event was heard at the start, so silence now is due to the disposal.
  send(o.au, kAudioUnitEvent_BeginParameterChangeGesture, 4);
  EXPECT_EQ(got.size(), 2u);
}

// ---- the effect bases --------------------------------------------------------------------

#include "platform/coreaudio/AUCocoaUIView.h"
#include "platform/coreaudio/AUEffectBase.h"

namespace {

// An effect that doubles its input and records its MIDI.
class FxProbe : public AUMIDIEffectBase {
public:
  // The false makes processing out of place the default, which the tests read back as 0.
  explicit FxProbe(ComponentInstance ci) : AUMIDIEffectBase(ci, false) {}
  // Lets OpenedFx set its channel counts and rate; without this the formats could not be changed,
  // as with Probe.
  bool StreamFormatWritable(AudioUnitScope, AudioUnitElement) override { return true; }
  // Notes whether input and output share memory, then doubles each channel. An output channel
  // beyond the input's last takes that last one, so a mono input feeds both outputs. The input
  // needs at least one buffer, since 0 - 1 would wrap in unsigned arithmetic.
  OSStatus ProcessBufferLists(AudioUnitRenderActionFlags&, const AudioBufferList& in, AudioBufferList& out,
                              UInt32 frames) override {
    same_buffers = in.mBuffers[0].mData == out.mBuffers[0].mData;
    for (UInt32 c = 0; c < out.mNumberBuffers; ++c) {
      const float* src = static_cast<const float*>(in.mBuffers[std::min(c, in.mNumberBuffers - 1)].mData);
      float* dst = static_cast<float*>(out.mBuffers[c].mData);
      for (UInt32 i = 0; i < frames; ++i) dst[i] = 2 * src[i];
    }
    ++nbr_process;
    return 0;
  }
  OSStatus HandleMidiEvent(UInt8 status, UInt8 channel, UInt8 d1, UInt8 d2, UInt32 offset) override {
    midi = {status, channel, d1, d2, offset};
    return 0;
  }
  // In the order of HandleMidiEvent's arguments, which fill it through a braced list.
  struct Midi {
    UInt8 status, channel, d1, d2;
    UInt32 offset;
  } midi{};
  // Starts as true so that a test expecting separate buffers fails if the effect was not called at
  // all.
  bool same_buffers = true;
  int nbr_process = 0;
};

ComponentResult fx_entry(ComponentParameters* p, Handle h) {
  return ComponentEntryPoint<FxProbe>::Dispatch(p, reinterpret_cast<FxProbe*>(h));
}

// Owns an effect instance and gives both sides their formats before the test initialises it. The
// statuses are not checked here, so a refused format shows up only later in a render. Like Opened,
// it must not be copied.
struct OpenedFx {
  explicit OpenedFx(UInt32 in_ch = 2, UInt32 out_ch = 2) {
    ComponentDescription d{kAudioUnitType_MusicEffect, 0x66786678, 0x65666768, 0, 0};
    au = zolt_open_component(fx_entry, &d, nullptr);
    const CAStreamBasicDescription in_fmt(48000, in_ch, false);
    const CAStreamBasicDescription out_fmt(48000, out_ch, false);
    AudioUnitSetProperty(au, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &in_fmt, sizeof(in_fmt));
    AudioUnitSetProperty(au, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &out_fmt, sizeof(out_fmt));
  }
  ~OpenedFx() { CloseComponent(au); }
  FxProbe& fx() const { return *static_cast<FxProbe*>(reinterpret_cast<ComponentBase*>(GetComponentInstanceStorage(au))); }
  AudioUnit au;
};

// One slice of frames into out, at sample time 0.
OSStatus render_slice(AudioUnit au, Buffers& out, UInt32 frames) {
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  return AudioUnitRender(au, &flags, &ts, 0, frames, out.list());
}

// The host's input: channel c holds c + 1 + frame / 1000.
OSStatus ramp_input(void* ref, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                    AudioBufferList* io) {
  // ref has to point to an int that counts the pulls.
  ++*static_cast<int*>(ref);
  for (UInt32 c = 0; c < io->mNumberBuffers; ++c) {
    float* p = static_cast<float*>(io->mBuffers[c].mData);
    // Frame 10 of channel 1 is 2 + 0.01 = 2.01, the figure the tests work from.
    for (UInt32 i = 0; i < frames; ++i) p[i] = float(c + 1) + float(i) / 1000.0f;
  }
  return 0;
}

}  // namespace

TEST(EffectBase, InputPulledThroughTheRenderCallbackAndProcessedOutOfPlace) {
  struct Case {
    UInt32 in_ch, out_ch;
  };
  // Equal counts and mono to stereo, where both outputs must come from the one input channel.
  for (const Case& k : {Case{2, 2}, Case{1, 2}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << k.in_ch << " -> " << k.out_ch);
    OpenedFx o(k.in_ch, k.out_ch);
    int pulls = 0;
    AURenderCallbackStruct cb{ramp_input, &pulls};
    ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb,
                                   sizeof(cb)),
              0);
    // Set to 1 beforehand, so the 0 expected below must have been written by the call.
    UInt32 in_place = 1;
    UInt32 size = 4;
    ASSERT_EQ(AudioUnitGetProperty(o.au, kAudioUnitProperty_InPlaceProcessing, kAudioUnitScope_Global, 0, &in_place,
                                   &size),
              0);
    EXPECT_EQ(in_place, 0u);
    ASSERT_EQ(AudioUnitInitialize(o.au), 0);
    Buffers out(k.out_ch, 64, false);
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    ASSERT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 64, out.list()), 0);
    EXPECT_EQ(pulls, 1);
    EXPECT_FALSE(o.fx().same_buffers);
    for (UInt32 c = 0; c < k.out_ch; ++c) {
      const float* p = static_cast<const float*>(out.list()->mBuffers[c].mData);
      const UInt32 src = std::min(c, k.in_ch - 1);
      // Frame 10 doubled: with two inputs channel 1 gives 2 * 2.01 = 4.02, while from a mono input
      // it gives 2 * 1.01 = 2.02.
      EXPECT_FLOAT_EQ(p[10], 2 * (float(src + 1) + 0.01f));
    }
    // Bypassed, the input passes unchanged and the effect is not called.
    UInt32 bypass = 1;
    ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &bypass, 4), 0);
    Buffers out2(k.out_ch, 64, true);
    ASSERT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 64, out2.list()), 0);
    // Still 1 from the render before the bypass was set.
    EXPECT_EQ(o.fx().nbr_process, 1);
    for (UInt32 c = 0; c < k.out_ch; ++c) {
      const float* p = static_cast<const float*>(out2.list()->mBuffers[c].mData);
      EXPECT_FLOAT_EQ(p[10], float(std::min(c, k.in_ch - 1) + 1) + 0.01f);
    }
    bypass = 7;
    ASSERT_EQ(AudioUnitGetProperty(o.au, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &bypass, &size),
              0);
    EXPECT_EQ(bypass, 1u);
  }
}

// Bypass and in-place processing are set apart: each setting leaves the other as it was, and the
// render follows both (bypassed, the effect is not called, in place or not).
TEST(EffectBase, BypassAndInPlaceProcessingAreSetApart) {
  OpenedFx o;
  int pulls = 0;
  AURenderCallbackStruct cb{ramp_input, &pulls};
  ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb,
                                 sizeof(cb)),
            0);
  ASSERT_EQ(AudioUnitInitialize(o.au), 0);
  const auto get = [&](AudioUnitPropertyID id) {
    // Neither 0 nor 1, so an answer that was not written cannot pass for a setting.
    UInt32 v = 7;
    UInt32 size = 4;
    EXPECT_EQ(AudioUnitGetProperty(o.au, id, kAudioUnitScope_Global, 0, &v, &size), 0);
    return v;
  };
  constexpr AudioUnitPropertyID kBypass = kAudioUnitProperty_BypassEffect;
  constexpr AudioUnitPropertyID kInPlace = kAudioUnitProperty_InPlaceProcessing;
  struct Step {
    AudioUnitPropertyID id;
    UInt32 value, bypass, in_place;
  };
  // Each step changes one setting and names the value both must have afterwards, starting from
  // both off. Between them the steps switch each setting with the other on and with it off.
  const Step steps[] = {{kInPlace, 1, 0, 1}, {kBypass, 1, 1, 1}, {kInPlace, 0, 1, 0}, {kInPlace, 1, 1, 1},
                        {kBypass, 0, 0, 1},  {kBypass, 1, 1, 1}, {kBypass, 0, 0, 1},  {kInPlace, 0, 0, 0}};
  int nbr_process = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.id << " = " << s.value);
    ASSERT_EQ(AudioUnitSetProperty(o.au, s.id, kAudioUnitScope_Global, 0, &s.value, 4), 0);
    EXPECT_EQ(get(kBypass), s.bypass);
    EXPECT_EQ(get(kInPlace), s.in_place);
    Buffers out(2, 64, true);
    ASSERT_EQ(render_slice(o.au, out, 64), 0);
    if (s.bypass == 0) ++nbr_process;
    EXPECT_EQ(o.fx().nbr_process, nbr_process);
    const float* p = static_cast<const float*>(out.list()->mBuffers[1].mData);
    // Channel 1 at frame 10 is 2.01 when bypassed and 4.02 when processed, whichever buffers are
    // used.
    EXPECT_FLOAT_EQ(p[10], (s.bypass != 0 ? 1.0f : 2.0f) * 2.01f);
    // A bypassed step does not update same_buffers, which then still tells of an earlier render.
    if (s.bypass == 0) {
      EXPECT_EQ(o.fx().same_buffers, s.in_place != 0);
    }
  }
}

// A source that fills the buffers and then spoils the list: a buffer of any channel without
// data or shorter than the slice, or another number of buffers, fails the render (-50) and the
// effect is not called; buffers moved to the source's own long enough memory are taken. For an
// input of one, two (checked with its count known) and three channels.
TEST(EffectBase, ASourceThatSpoilsTheInputListFailsTheRender) {
  enum Spoil { NONE, OWN_MEMORY, NO_DATA, SHORT, FEWER, MORE };
  // mem is the memory the source may lend, enough for the largest case of three channels and 64
  // frames.
  struct Source {
    Spoil spoil;
    UInt32 chn;  // the channel spoilt
    float mem[3][64];
  };
  const AURenderCallback spoiling = [](void* ref, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                                       UInt32 frames, AudioBufferList* io) -> OSStatus {
    // The buffers are filled correctly before anything is spoilt, so a refusal can only come from
    // the list as the source leaves it.
    Source& src = *static_cast<Source*>(ref);
    for (UInt32 c = 0; c < io->mNumberBuffers; ++c) {
      float* p = static_cast<float*>(io->mBuffers[c].mData);
      for (UInt32 i = 0; i < frames; ++i) p[i] = float(c + 1);
    }
    switch (src.spoil) {
      case OWN_MEMORY:
        for (UInt32 c = 0; c < io->mNumberBuffers; ++c) {
          // From 3 upwards instead of 1, so the output shows whether the effect read the source's
          // memory or the unit's.
          for (UInt32 i = 0; i < frames; ++i) src.mem[c][i] = float(c + 3);
          io->mBuffers[c].mData = src.mem[c];
        }
        break;
      case NO_DATA:
        io->mBuffers[src.chn].mData = nullptr;
        break;
      case SHORT:
        // One frame short: 63 * 4 = 252 bytes where the slice needs 256.
        io->mBuffers[src.chn].mDataByteSize = (frames - 1) * 4;
        break;
      case FEWER:
        io->mNumberBuffers -= 1;
        break;
      case MORE:
        // Only the count goes up and no buffer is filled in for it, so the render must fail on the
        // count alone.
        io->mNumberBuffers += 1;
        break;
      default:
        break;
    }
    return 0;
  };
  for (UInt32 n : {1u, 2u, 3u}) {
    for (Spoil spoil : {NONE, OWN_MEMORY, NO_DATA, SHORT, FEWER, MORE}) {
      const bool per_channel = spoil == NO_DATA || spoil == SHORT;
      // Missing data and short buffers are tried on each channel in turn; the other spoils concern
      // the whole list and need one pass.
      for (UInt32 k = 0; k < (per_channel ? n : 1u); ++k) {
        SCOPED_TRACE(testing::Message() << n << " channels, spoil " << spoil << " of channel " << k);
        OpenedFx o(n, n);
        Source src{spoil, k, {}};
        AURenderCallbackStruct cb{spoiling, &src};
        ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb,
                                       sizeof(cb)),
                  0);
        ASSERT_EQ(AudioUnitInitialize(o.au), 0);
        Buffers out(n, 64, true);
        const bool good = spoil == NONE || spoil == OWN_MEMORY;
        EXPECT_EQ(render_slice(o.au, out, 64), good ? 0 : -50);
        EXPECT_EQ(o.fx().nbr_process, good ? 1 : 0);
        if (good) {
          for (UInt32 c = 0; c < n; ++c) {
            const float* p = static_cast<const float*>(out.list()->mBuffers[c].mData);
            // With the source's own memory channel 0 gives 2 * 3 = 6, otherwise 2 * 1 = 2.
            EXPECT_FLOAT_EQ(p[63], 2 * float(c + (spoil == OWN_MEMORY ? 3 : 1))) << c;
          }
        }
      }
    }
  }
}

// The output list a host hands in, for a bus of one, two (laid out with its count known) and
// three channels, with each channel in turn spoilt: a buffer without data takes the unit's own,
// one shorter than the slice fails the render (-50) before the effect is called and leaves the
// host's list as it was; a rendered list comes back with every buffer one channel, the slice long.
TEST(EffectBase, TheHostsOutputListIsCheckedAndHandedBackForEachChannelCount) {
  enum Spoil { NONE, NO_DATA, SHORT };
  constexpr UInt32 frames = 48;
  for (UInt32 n : {1u, 2u, 3u}) {
    for (Spoil spoil : {NONE, NO_DATA, SHORT}) {
      // Without a spoilt buffer one pass is enough. k then still names channel 0, which is why the
      // address check below asks about spoil first.
      for (UInt32 k = 0; k < (spoil == NONE ? 1u : n); ++k) {
        SCOPED_TRACE(testing::Message() << n << " channels, spoil " << spoil << " of channel " << k);
        OpenedFx o(n, n);
        int pulls = 0;
        AURenderCallbackStruct cb{ramp_input, &pulls};
        ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb,
                                       sizeof(cb)),
                  0);
        ASSERT_EQ(AudioUnitInitialize(o.au), 0);
        Buffers out(n, frames + 8, true);  // longer than the slice
        AudioBuffer& spoilt = out.list()->mBuffers[k];
        if (spoil == NO_DATA) spoilt.mData = nullptr;
        if (spoil == SHORT) spoilt.mDataByteSize = (frames - 1) * 4;
        // Taken after the spoiling, because a refused render must leave the list as the host
        // handed it in, faults included.
        const std::vector<AudioBuffer> before(out.list()->mBuffers, out.list()->mBuffers + n);
        const OSStatus r = render_slice(o.au, out, frames);
        if (spoil == SHORT) {
          EXPECT_EQ(r, -50);
          EXPECT_EQ(o.fx().nbr_process, 0);
          for (UInt32 c = 0; c < n; ++c) {
            EXPECT_EQ(out.list()->mBuffers[c].mData, before[c].mData) << c;
            EXPECT_EQ(out.list()->mBuffers[c].mDataByteSize, before[c].mDataByteSize) << c;
          }
          continue;
        }
        ASSERT_EQ(r, 0);
        EXPECT_EQ(o.fx().nbr_process, 1);
        EXPECT_EQ(out.list()->mNumberBuffers, n);
        for (UInt32 c = 0; c < n; ++c) {
          const AudioBuffer& b = out.list()->mBuffers[c];
          const float* p = static_cast<const float*>(b.mData);
          ASSERT_NE(p, nullptr) << c;
          // Only the buffer that came without data may point to the unit's memory; its neighbours
          // keep the host's.
          EXPECT_EQ(p == out.data[c].data(), spoil == NONE || c != k) << c;
          EXPECT_EQ(b.mNumberChannels, 1u) << c;
          // The host offered 56 frames, or 224 bytes, and gets back the 48 rendered, or 192.
          EXPECT_EQ(b.mDataByteSize, frames * 4) << c;
          EXPECT_FLOAT_EQ(p[frames - 1], 2 * (float(c + 1) + float(frames - 1) / 1000.0f)) << c;
        }
      }
    }
  }
}

TEST(EffectBase, InputPulledFromAConnectedUnit) {
  // Declared before the effect and so destroyed after it: the effect is closed while its source
  // still exists.
  Opened src;  // a unit rendering c + 1 on channel c
  // The source has to allow the 128 frames that the effect will pull, and the limit must be set
  // before it is initialised.
  UInt32 max = 256;
  AudioUnitSetProperty(src.au, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &max, 4);
  ASSERT_EQ(AudioUnitInitialize(src.au), 0);
  OpenedFx o;
  AudioUnitConnection conn{src.au, 0, 0};
  ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0, &conn,
                                 sizeof(conn)),
            0);
  ASSERT_EQ(AudioUnitInitialize(o.au), 0);
  Buffers out(2, 128, true);
  ASSERT_EQ(render_slice(o.au, out, 128), 0);
  // A single pull brings both channels.
  EXPECT_EQ(src.probe().nbr_renders, 1);
  EXPECT_FLOAT_EQ(out.data[0][127], 2.0f);
  // The source's 2 on channel 1, doubled.
  EXPECT_FLOAT_EQ(out.data[1][0], 4.0f);
  // The connection's output number is the one pulled: the source has no output 1, and its
  // refusal is the render's.
  conn.sourceOutputNumber = 1;
  // A connection may be replaced while the unit is initialised, and the next render goes by the
  // new one.
  ASSERT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0, &conn,
                                 sizeof(conn)),
            0);
  EXPECT_EQ(render_slice(o.au, out, 128), kAudioUnitErr_InvalidElement);
  EXPECT_EQ(src.probe().nbr_renders, 1);
}

TEST(EffectBase, RefusalsAndDefaults) {
  OpenedFx o;
  Buffers out(2, 64, true);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  EXPECT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 64, out.list()), kAudioUnitErr_Uninitialized);
  ASSERT_EQ(AudioUnitInitialize(o.au), 0);
  // Initialised, but with neither a callback nor a connection to pull from.
  EXPECT_EQ(AudioUnitRender(o.au, &flags, &ts, 0, 64, out.list()), kAudioUnitErr_NoConnection);
  // ramp_input would write through this null pointer, which is fine only because each of the three
  // settings below is refused and it is not called.
  AURenderCallbackStruct cb{ramp_input, nullptr};
  EXPECT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Output, 0, &cb, sizeof(cb)),
            kAudioUnitErr_InvalidScope);
  EXPECT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 1, &cb, sizeof(cb)),
            kAudioUnitErr_InvalidElement);
  // Four bytes cannot hold the callback structure.
  EXPECT_EQ(AudioUnitSetProperty(o.au, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb, 4),
            kAudioUnitErr_InvalidPropertyValue);
  UInt32 size = 0;
  Boolean w = false;
  EXPECT_EQ(AudioUnitGetPropertyInfo(o.au, kAudioUnitProperty_TailTime, kAudioUnitScope_Global, 0, &size, &w), 0);
  EXPECT_EQ(size, sizeof(Float64));
  EXPECT_EQ(AudioUnitGetPropertyInfo(o.au, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &size, &w), 0);
  EXPECT_TRUE(w);
  UInt32 elements = 0;
  size = 4;
  ASSERT_EQ(AudioUnitGetProperty(o.au, kAudioUnitProperty_ElementCount, kAudioUnitScope_Input, 0, &elements, &size), 0);
  EXPECT_EQ(elements, 1u);
}

TEST(EffectBase, MusicDeviceMidiEventReachesHandleMidiEvent) {
  OpenedFx o;
  // The status byte splits into its upper half 0x90 and channel 3. The unit has not been
  // initialised, and the event arrives all the same.
  ASSERT_EQ(MusicDeviceMIDIEvent(o.au, 0x93, 60, 100, 17), 0);
  EXPECT_EQ(o.fx().midi.status, 0x90);
  EXPECT_EQ(o.fx().midi.channel, 3);
  EXPECT_EQ(o.fx().midi.d1, 60);
  EXPECT_EQ(o.fx().midi.d2, 100);
  EXPECT_EQ(o.fx().midi.offset, 17u);
}

TEST(CocoaUIBase, OneProtocolThatClassesAdopt) {
  Protocol* p = AUCocoaUIBaseProtocol();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(AUCocoaUIBaseProtocol(), p);
  EXPECT_STREQ(protocol_getName(p), "AUCocoaUIBase");
  Class base = objc_allocateClassPair(nullptr, "ZwProtoBase", 0);
  objc_registerClassPair(base);
  // Made before the protocol is added to its superclass, so the last check shows that conformance
  // is looked up through the chain and not fixed when the class is created.
  Class sub = objc_allocateClassPair(base, "ZwProtoSub", 0);
  objc_registerClassPair(sub);
  EXPECT_FALSE(class_conformsToProtocol(sub, p));
  EXPECT_TRUE(class_addProtocol(base, p));
  // False here means that the class has the protocol already, not that something failed.
  EXPECT_FALSE(class_addProtocol(base, p));
  EXPECT_TRUE(class_conformsToProtocol(sub, p));
}
