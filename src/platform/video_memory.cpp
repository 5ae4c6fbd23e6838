#include "platform/video_memory.h"

#include <cstring>

VideoState gVideo;

void resetVideo() {
    std::memset(&gVideo, 0, sizeof gVideo);
    for (auto& row : gVideo.cells)
        for (auto& cell : row) cell = VideoCell{' ', 0x07};
    gVideo.cursorStartLine = 6;
    gVideo.cursorEndLine = 7;
}

void requestRepaint() { ++gVideo.repaints; }
