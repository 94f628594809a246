#ifndef VUKO_TESTS_SUPPORT_PEER_H
#define VUKO_TESTS_SUPPORT_PEER_H

#include <string>

namespace vuko_test {

// Whether a program of that name is on the PATH (xmllint, uconv, iconv).
bool peerInstalled(const std::string& program);

// Runs a shell command as it stands, redirections included; returns its exit status
// (-1 when it cannot run or ends by a signal).
int runCommand(const std::string& command);

// Runs a shell command with `input` written to a file whose path replaces every "{}" in it;
// its standard output goes to output. Returns the exit status (-1 when it cannot run).
int runPeer(const std::string& command, const std::string& input, std::string& output);

}  // namespace vuko_test

#endif
