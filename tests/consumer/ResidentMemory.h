#ifndef VUKO_TESTS_CONSUMER_RESIDENTMEMORY_H
#define VUKO_TESTS_CONSUMER_RESIDENTMEMORY_H

#include <unistd.h>

#include <fstream>

// The process's resident memory in KiB, from /proc/self/statm.
inline long residentKib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#endif
