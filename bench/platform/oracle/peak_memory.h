// The peak resident memory of a piece of work, as the kernel counts it for a whole process: the
// work runs in a child process of its own, forked or started from a program, and its peak is
// read when the child ends.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// The child's peak in megabytes; raises when it fails.
inline double peakMegabytesOfChild(pid_t child, const std::string& what) {
    if (child < 0)
        throw std::runtime_error("cannot start " + what);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error(what + " failed");
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes
}

// Runs `work` in a forked child, which ends with it: exit code 0 unless it throws.
template <typename Work>
double peakMegabytesOf(Work&& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 0;
        try {
            work();
        } catch (...) {
            code = 1;
        }
        ::_exit(code);
    }
    return peakMegabytesOfChild(child, "the forked work");
}

// Runs the program with its arguments, its standard output thrown away, its standard input read
// from the file `input` when one is named.
inline double peakMegabytesOfProgram(const std::vector<std::string>& arguments,
                                     const std::string& input = {}) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        if (!input.empty()) {
            const int in = ::open(input.c_str(), O_RDONLY);
            if (in < 0)
                ::_exit(127);
            ::dup2(in, STDIN_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return peakMegabytesOfChild(child, arguments[0]);
}

}  // namespace bench
