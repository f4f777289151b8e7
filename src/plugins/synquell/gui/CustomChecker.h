#pragma once

#include "direzi/CustomChecker.h"

using direzi::CustomChecker;
