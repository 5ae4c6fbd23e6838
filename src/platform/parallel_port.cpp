// SPDX-License-Identifier: GPL-3.0-or-later
// LPT lines through the Linux ppdev driver.
#include "platform/parallel_port.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

// Opens a parallel port by number and writes its control register. parallelPortPath maps port 1 to
// /dev/parport0 unless the environment names a device; openParallelPort claims it, and
// closeParallelPort gives the claim back before closing.
std::string parallelPortPath(int port) {
    char name[16] = "KARVELO_LPT0";
    name[11] = static_cast<char>('0' + port);
    const char* path = std::getenv(name);
    if (path && *path) return path;
    return "/dev/parport" + std::to_string(port - 1);
}

int openParallelPort(int port) {
    std::string path = parallelPortPath(port);
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    // ppdev refuses register access without a claim, so a descriptor that fails here is of no use.
    if (ioctl(fd, PPCLAIM) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void closeParallelPort(int fd) {
    if (fd < 0) return;
    ioctl(fd, PPRELEASE);
    close(fd);
}

void setParallelControl(int fd, uint8_t value) {
    if (fd < 0) return;
    unsigned char v = value;
    ioctl(fd, PPWCONTROL, &v);
}
