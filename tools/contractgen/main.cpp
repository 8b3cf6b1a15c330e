// contractgen: turns a contract's description files into its C++ classes and registration data.
//   contractgen --namespace cargo --description "the cargo contract" --include services/x.h
//               --header out.h --source out.cpp [--shared a.contract,b.contract]...
//               file.contract...
// Each --shared names the description files of a contract whose types this one may share; they
// are read in order, each able to share from those before it.
#include <fstream>
#include <iostream>
#include <list>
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

std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        out.push_back(item);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    contractgen::EmitOptions options;
    std::string header, source;
    std::vector<std::string> files;
    std::vector<std::vector<std::string>> shared;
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
        else if (arg == "--shared")
            shared.push_back(split(value()));
        else
            files.push_back(arg);
    }
    if (options.cppNamespace.empty() || header.empty() || source.empty() || files.empty()) {
        std::cerr << "usage: contractgen --namespace NS --description TEXT --include PATH "
                     "--header FILE --source FILE DESCRIPTION...\n";
        return 2;
    }
    try {
        std::list<contractgen::Contract> libraries;
        std::vector<const contractgen::Contract*> known;
        for (const std::vector<std::string>& libraryFiles : shared) {
            libraries.push_back(contractgen::readContract(libraryFiles, known));
            known.push_back(&libraries.back());
        }
        contractgen::Contract contract = contractgen::readContract(files, known);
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
