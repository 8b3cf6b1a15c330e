// Writes the statement of each dialect case into a folder, one file a case ("case-001.sql"): the
// seed corpus of the translator's fuzz target.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/oracle/dialect_cases.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int number = 0;
    for (const ora::testing::DialectCase& c : ora::testing::dialectCases()) {
        char name[32];
        std::snprintf(name, sizeof name, "case-%03d.sql", ++number);
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file << c.sql;
        if (!file.flush()) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
