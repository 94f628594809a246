#ifndef VUKOXML_TESTS_SUPPORT_CHILD_H
#define VUKOXML_TESTS_SUPPORT_CHILD_H

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace vuko_test {

// What a child process reported and how it ended.
struct ChildResult {
    bool ended = false;  // ended by returning from the child's work
    std::string how;     // "signal N", "exit N" or "no pipe" otherwise
    std::string report;
};

// Runs work (a callable that answers a text) in a child process, so that a crash of the code
// under test fails the test instead of ending the suite; the report travels through a pipe.
template <class Work>
ChildResult inChild(Work work) {
    int fds[2];
    ChildResult result;
    if (::pipe(fds) != 0) {
        result.how = "no pipe";
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string report = work();
        std::size_t done = 0;
        while (done < report.size()) {
            const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        result.how = "signal " + std::to_string(WTERMSIG(status));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        result.how = "exit " + std::to_string(WEXITSTATUS(status));
    } else {
        result.ended = true;
    }
    result.report = report;
    return result;
}

}  // namespace vuko_test

#endif
