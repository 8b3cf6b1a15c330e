// The main of every test executable: it takes the process locale from the environment, as every
// desktop application does on start (the tests run under the users' Brazilian locale), then runs
// the GoogleTest cases.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
