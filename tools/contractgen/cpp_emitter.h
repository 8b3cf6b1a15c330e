// Writes the C++ of a contract: a header with its enumerations, record classes and interface
// classes, and a source with their descriptor tables and the contract's registration data.
#pragma once

#include <ostream>
#include <string>

#include "tools/contractgen/contract_model.h"

namespace contractgen {

struct EmitOptions {
    std::string cppNamespace;   // "cargo"
    std::string headerInclude;  // the header's path as the source includes it
    std::string description;    // a few words for the files' opening comment
};

void emitHeader(const Contract& contract, const EmitOptions& options, std::ostream& out);
void emitSource(const Contract& contract, const EmitOptions& options, std::ostream& out);

}  // namespace contractgen
