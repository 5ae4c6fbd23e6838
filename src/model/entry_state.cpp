// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/entry_state.h"

EditorState gEditor;
