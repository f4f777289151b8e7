#pragma once
// Every message of the toolkit.

#include "direzi/Invalidate.h"
#include "direzi/KeyPressed.h"
#include "direzi/MenuRequest.h"
#include "direzi/MessageCategories.h"
#include "direzi/MessageDown.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/MessageInterface.h"
#include "direzi/MessageUp.h"
#include "direzi/MouseCapture.h"
#include "direzi/MouseClick.h"
#include "direzi/MouseDirect.h"
#include "direzi/Redraw.h"
#include "direzi/SetTimer.h"
#include "direzi/ShowObject.h"
#include "direzi/TextInput.h"
