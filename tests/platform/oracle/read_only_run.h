// Work run in a child process that may not write what the superuser may: as an unprivileged user
// when the test runs as the superuser, whom permissions do not stop. The child hands back what
// the work returns, or the text of its failure.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <string>

namespace ora::testing {

// What `work` returns (a std::string), run in a child process; "child failed" when the child
// could not run it to its end.
template <typename Work>
std::string readOnlyRun(Work work) {
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        std::string out;
        try {
            out = work();
        } catch (const std::exception& e) {
            out = e.what();
        }
        const bool written =
            ::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed";
}

}  // namespace ora::testing
