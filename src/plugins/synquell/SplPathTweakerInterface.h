#pragma once

#include <string>

// Gives the n-th other place to look for a sample file that is not where its path says.
class SplPathTweakerInterface {
public:
  virtual ~SplPathTweakerInterface() = default;

  // True and path replaced by candidate n (portable form), or false when there is none.
  bool tweak_path(std::string& path, int& candidate) { return do_tweak_path(path, candidate); }

protected:
  virtual bool do_tweak_path(std::string& path, int& candidate) = 0;
};
