// The default hook table: features that exist are connected here, the rest
// stay null until their parts land and start-up connects them.
#include "core/editor_hooks.h"

#include "rules/summary_window.h"

EditorHooks gEditorHooks;

void resetEditorHooks() { gEditorHooks = EditorHooks{}; }
