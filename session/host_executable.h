// Where the host's executable lives: the folder of the process's program, not of this library.
#pragma once

#include <filesystem>

std::filesystem::path hostExecutableFolder();
