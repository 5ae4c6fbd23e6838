#include "model/cw_state.h"

int activeCwDevice = 0;
int currentCwSpeed = 0;
