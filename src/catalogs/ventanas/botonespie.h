#pragma once

// The foot buttons live with the other button helpers of the user interface.
#include "platform/ui/botonespie.h"
