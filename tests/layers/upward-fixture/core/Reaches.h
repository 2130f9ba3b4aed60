#pragma once

// A core header that reaches up into the presentation: the check must refuse it.
#include "presentation/Screen.h"
