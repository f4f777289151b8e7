#pragma once
// The instrument's mirror managers are the framework's (rezi/RcMirror.h).

#include "rezi/RcMirror.h"

using rezi::FilterRcMgr;
using rezi::RcMgr;
using rezi::RcMirrorBase;
