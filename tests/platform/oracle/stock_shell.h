// The stock sqlite3 shell run on a database file, as a user checks or backs up the files of an
// installation with it.
#pragma once

#include <cstdio>
#include <string>

namespace ora::testing {

// Its answer to a command on the file, standard error included.
inline std::string stockShell(const std::string& file, const std::string& command) {
    const std::string line = "sqlite3 '" + file + "' \"" + command + "\" 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

}  // namespace ora::testing
