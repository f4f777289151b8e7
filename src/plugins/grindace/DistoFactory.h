#pragma once
// The one place that turns a distortion type number into processors: a pair of fresh objects,
// one per channel, each alone in its shared pointer. Reached through
// zolt::util::SingletonBase<DistoFactory>::use_instance(), which is usable while the module's
// static objects are still being built. The build operations allocate and are for
// initialisation only, never for the audio thread.

#include "basic/Array.h"
#include "basic/SharedPtr.h"
#include "grindace/DistoDspInterface.h"
#include "zolt/util/SingletonBase.h"

#include <memory>

using DistoPair = basic::Array<basic::SharedPtr<DistoDspInterface>, 2l>;

// Fills both elements of a pair with new objects of T, channel 0 first. If a construction
// throws, that channel keeps what it held (channel 0 keeps its new object when channel 1 fails)
// and the exception goes on to the caller.
template <class T>
class DistoFactoryHelper {
public:
  static void setup_disto(DistoPair& pair) {
    for (int chn = 0; chn < 2; ++chn) {
      std::unique_ptr<T> obj(new T);
      basic::SharedPtr<DistoDspInterface> ptr(obj.get());
      obj.release();
      pair[chn] = ptr;
    }
  }
};

class DistoFactory : public zolt::util::SingletonBase<DistoFactory> {
public:
  ~DistoFactory() override = default;

  // Fills the pair with type `type` (0..111) and returns 0; any other value, negative ones
  // included, fills it with type 0 and returns -1.
  int create_gain_mapped_disto(DistoPair& pair, int type) const;

  // Fills the pair with two bare input pre-distortion shapers; returns 0.
  int create_input_disto(DistoPair& pair) const;
};
