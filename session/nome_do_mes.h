// Portuguese month names.
#pragma once

#include <string>

// "Janeiro" for 1 to "Dezembro" for 12; empty for any other number.
std::string NomeDoMes(unsigned char mes);
