#pragma once

#include "basic/BkgLoadObjFactoryInterface.h"

class SplPathTweakerInterface;

// Makes a SampleLoadObj for each new sample load request of the background loader.
class SampleFactory : public basic::BkgLoadObjFactoryInterface {
public:
  explicit SampleFactory(SplPathTweakerInterface& tweaker) : _tweaker(tweaker) {}

protected:
  // Null for a request that is not a dsp::SplLoadObjInfo or when making the object failed.
  basic::BkgLoadObjInterface* do_create(basic::BkgLoadObjInfoInterface& info) override;

private:
  SplPathTweakerInterface& _tweaker;
};
