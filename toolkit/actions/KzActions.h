// The toolkit's instant actions in one include, for code that builds sequences
// such as "fade out, then remove" or "wait a random while, then show".
// Header only; depends on the single action headers of this folder and must never
// hold code of its own.
#pragma once

#include "toolkit/actions/KzActionDelayTimeRandom.h"
#include "toolkit/actions/KzActionNodeSettings.h"
#include "toolkit/actions/KzActionRemove.h"
#include "toolkit/actions/KzActionStopEffect.h"
#include "toolkit/actions/KzActionVisibility.h"
