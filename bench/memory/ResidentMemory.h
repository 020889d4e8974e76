#pragma once
// What the kernel says of this process's memory, for the screen memory benchmark's programs.
#include <cstring>
#include <fstream>
#include <string>

namespace residentMemory {

// A field of /proc/self/status in KiB ("VmRSS" the resident memory now, "VmHWM" its peak);
// -1 when it is not there.
inline long statusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::stol(line.substr(n + 1));
    return -1;
}

}  // namespace residentMemory
