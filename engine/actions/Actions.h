// Umbrella header for game code that builds action trees: every action kind,
// the easing wrappers and the manager. Engine code includes the single headers.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/TimingActions.h"
#include "engine/actions/TransformActions.h"
