#pragma once

#include "core/Reaches.h"
