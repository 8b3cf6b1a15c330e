// contractgen: turns a contract's description files into its C++ classes and registration data.
//   contractgen --namespace cargo --description "the cargo contract" --include services/x.h
//               --header out.h --source out.cpp file.contract...
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/contractgen/contract_model.h"
#include "tools/contractgen/cpp_emitter.h"

namespace {

// Writes the file only when its text changes, so that unchanged output rebuilds nothing.
void writeIfChanged(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    if (in && old.str() == text)
        return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw contractgen::DescriptionError(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    contractgen::EmitOptions options;
    std::string header, source;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "contractgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--namespace")
            options.cppNamespace = value();
        else if (arg == "--description")
            options.description = value();
        else if (arg == "--include")
            options.headerInclude = value();
        else if (arg == "--header")
            header = value();
        else if (arg == "--source")
            source = value();
        else
            files.push_back(arg);
    }
    if (options.cppNamespace.empty() || header.empty() || source.empty() || files.empty()) {
        std::cerr << "usage: contractgen --namespace NS --description TEXT --include PATH "
                     "--header FILE --source FILE DESCRIPTION...\n";
        return 2;
    }
    try {
        contractgen::Contract contract = contractgen::readContract(files);
        std::ostringstream h, s;
        contractgen::emitHeader(contract, options, h);
        contractgen::emitSource(contract, options, s);
        writeIfChanged(header, h.str());
        writeIfChanged(source, s.str());
    } catch (const contractgen::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
