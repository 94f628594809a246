#include "support/Peer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "support/TestPaths.h"

namespace vuko_test {

bool peerInstalled(const std::string& program) { return runCommand("command -v " + program + " >/dev/null 2>&1") == 0; }

int runCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runPeer(const std::string& command, const std::string& input, std::string& output) {
    static int counter = 0;
    const std::string path = temporaryDirectory() + "/peer-input-" + std::to_string(++counter);
    {
        std::ofstream file(path, std::ios::binary);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    std::string line = command;
    // The search goes on behind the inserted path, so braces within the path itself are not
    // replaced again.
    for (std::size_t at = line.find("{}"); at != std::string::npos; at = line.find("{}", at + path.size())) {
        line.replace(at, 2, path);
    }
    output.clear();
    FILE* pipe = popen((line + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    // Called after the output is read to its end; it waits for the command and yields its status.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vuko_test
