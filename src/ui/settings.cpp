/*
 * Defines the two global settings records, which start zeroed unless their types set other values.
 */
#include "ui/settings.h"

UserInfo gUserInfo;
Settings gSettings;
