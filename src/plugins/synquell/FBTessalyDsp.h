#pragma once

#include <map>

#include "rezi/PluginInternal.h"

class FullFbtParamBase;

namespace rezi {
class NormalizedParamInterface;
}

// The instrument's DSP object, as far as its modulated parameters need it while they
// initialise: it is found from the plug-in internals they are given, and it keeps the registry
// from each main parameter to the modulated parameter that wraps it, which the editor looks up.
class FBTessalyDsp : public virtual rezi::PluginInternal {
public:
  ~FBTessalyDsp() override = default;

  // The first registration of a parameter object stays; a later one for it is ignored.
  void register_fbt_param(rezi::NormalizedParamInterface* param_ptr, FullFbtParamBase* fbt_ptr);
  // Null when the parameter object is not wrapped; a lookup adds nothing.
  FullFbtParamBase* get_fbt_param(rezi::NormalizedParamInterface* param_ptr) const;
  long get_nbr_fbt_param() const { return long(_fbt_params.size()); }

  // Part of the object's restore: empties the registry, so that initialising again rebuilds it
  // from the parameters created then instead of keeping entries of released ones.
  void restore_fbt_params() { _fbt_params.clear(); }

private:
  // Owns neither side: parameters belong to the plug-in's registry, modulated parameters to
  // their owners. Filled while the object initialises, read-only afterwards.
  std::map<rezi::NormalizedParamInterface*, FullFbtParamBase*> _fbt_params;
};
