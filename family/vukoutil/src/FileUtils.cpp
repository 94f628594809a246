/*
 * Checks, reads and writes files through POSIX and standard library calls, keeping no state
 * between calls. Failures are reported in different ways: false, -1, a zero length with a null
 * buffer, or the unchanged path. A read error while filling a string is the one case that throws.
 */
#include "vukoutil/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ios>

namespace vuko {
namespace vukoutil {

bool fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

int fileAccess(const std::string& path, int mode) { return ::access(path.c_str(), mode) == 0 ? 0 : -1; }

// The buffer comes from realloc, so the caller releases it with free, not delete[]. A file that
// can't be opened and an empty one both give 0 and null.
long readBinaryFromFile(const std::string& path, char*& buffer) {
    buffer = nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return 0;
    long total = 0;
    std::size_t capacity = 0;
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (static_cast<std::size_t>(total) + n > capacity) {
            // Doubling keeps copies few: a file of 150000 bytes goes through capacities 65536,
            // 131072 and 262144.
            std::size_t wanted = capacity == 0 ? sizeof chunk : capacity * 2;
            while (wanted < static_cast<std::size_t>(total) + n) wanted *= 2;
            // On failure realloc leaves the old block allocated, so its pointer must survive to be
            // freed.
            char* grown = static_cast<char*>(std::realloc(buffer, wanted));
            if (grown == nullptr) {
                std::free(buffer);
                buffer = nullptr;
                std::fclose(file);
                return 0;
            }
            buffer = grown;
            capacity = wanted;
        }
        std::copy(chunk, chunk + n, buffer + total);
        total += static_cast<long>(n);
    }
    std::fclose(file);
    if (total == 0) {
        std::free(buffer);
        buffer = nullptr;
    }
    return total;
}

bool readStringFromFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Read with istream::read, which records a read error as badbit (copying the stream
    // buffer into a string stream would swallow it and report an empty text as success).
    std::string data;
    char chunk[65536];
    // The last, short block makes read fail though bytes arrived; gcount still reports them. 70000
    // bytes come as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        data.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        throw std::ios_base::failure("Lesefehler: " + path);
    }
    // Assigned only after a complete read, so the caller's text is untouched on false or an
    // exception.
    content = data;
    return true;
}

bool writeString2File(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffered bytes, so the check below also sees errors from that last
    // write.
    out.close();
    return !out.fail();
}

std::string getAbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
    return std::string(cwd) + "/" + path;
}

long getFileLength(const std::string& path) {
    struct stat info;
    // stat succeeds without read permission on the file itself, hence the second test.
    if (::stat(path.c_str(), &info) != 0 || ::access(path.c_str(), R_OK) != 0) return -1;
    return static_cast<long>(info.st_size);
}

std::string getOnlyFilenameOfFullFilename(const std::string& path) {
    std::string::size_type pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

}  // namespace vukoutil
}  // namespace vuko
