#include "model/cw_state.h"

CwState gCw;
