// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video_memory.h"

#include <cstring>

VideoState gVideo;

void resetVideo() {
    // The count must survive the clearing and move on, because the cells below are written without
    // markDrawn.
    uint32_t drawn = gVideo.drawn;
    std::memset(&gVideo, 0, sizeof gVideo);
    gVideo.drawn = drawn + 1;
    for (auto& row : gVideo.cells)
        for (auto& cell : row) cell = VideoCell{' ', 0x07};
    gVideo.cursorStartLine = 6;
    gVideo.cursorEndLine = 7;
}

void requestRepaint() { ++gVideo.repaints; }
