#include "model/entry_state.h"

EditorState gEditor;
