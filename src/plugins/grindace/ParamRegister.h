#pragma once
// How the effect's stages make their parameters: a new object of class P, initialised with
// the given arguments, appended to the plug-in's registry (which owns it) and raising notified
// on every change.

#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

template <class P, class... A>
P* add_param(rezi::PluginInternal& plugin, rezi::NotifiedInterface& notified, A... init_args) {
  auto* p = new P;
  rezi::PluginInternal::ParamSPtr sp(p);
  p->init(init_args...);
  plugin.register_param(sp, -1);
  p->set_notified(&notified);
  return p;
}
