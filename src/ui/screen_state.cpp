#include "ui/screen.h"

ScreenState gScreen;
