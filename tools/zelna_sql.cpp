// zelna-sql, the installation's shell: opens (or creates) a data directory, loads tables from CSV
// files and runs the statements and blocks of a script or of the standard input.
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

#include "platform/oracle/script_reader.h"
#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/schema.h"
#include "tools/csv_loader.h"
#include "tools/installation_setup.h"
#include "tools/result_printer.h"

namespace {

const char* const kUsage =
    "Usage: zelna-sql [--init | --demo [--demo-size SIZE]] [--user NAME] [--csv]\n"
    "                 [--load TABLE=FILE.csv]... DIR [FILE]\n"
    "\n"
    "Opens the installation in the data directory DIR and runs the statements of FILE, or of the\n"
    "standard input. A statement ends with \";\"; a block (BEGIN or DECLARE first) ends with a\n"
    "line holding only \"/\", which also ends a statement. A \";\" or \"/\" inside a literal or\n"
    "a comment ends nothing. Each statement commits by itself. A block is compiled whole before\n"
    "any of it runs; the lines and columns that its errors name are the script's.\n"
    "\n"
    "  --init                 create DIR with the empty schemas ZELNA, ZELNA_FIS, ZELNA_PEC,\n"
    "                         ZELNA_MAT, ZELNA_VEN and ZELNA_FIN\n"
    "  --demo                 create DIR with the schemas' tables and the demo plant (SIZE:\n"
    "                         month, two-months (the default), year or ten-years); without\n"
    "                         FILE nothing is read\n"
    "  --user NAME            run as the user NAME (default ZELNA, the installation's owner)\n"
    "  --csv                  print results as CSV with a header row (ISO dates, \".\" decimals)\n"
    "                         instead of aligned text\n"
    "  --load TABLE=FILE.csv  before the script, load the rows of FILE.csv (UTF-8) into TABLE;\n"
    "                         its header row names the columns; dates as yyyy-mm-dd or\n"
    "                         dd/mm/yyyy, an optional hh:mi:ss after them; an empty field is\n"
    "                         null; all the rows or none; a byte-order mark at the file's\n"
    "                         start is passed over\n"
    "  --help                 show this text\n"
    "\n"
    "An error prints the line where its statement begins and the ORA text on the standard error,\n"
    "the script goes on, and the exit code is 1. A block's statement that fails as it runs is\n"
    "named by its line and column.\n";

struct Options {
    bool init = false;
    bool demo = false;
    server::DemoSize demoSize = server::DemoSize::TwoMonths;
    std::string user = "ZELNA";
    bool csv = false;
    std::vector<std::pair<std::string, std::string>> loads;
    std::string directory;
    std::string file;
};

bool parse(int argc, char** argv, Options& o) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--init") {
            o.init = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--demo-size" && i + 1 < argc) {
            const std::map<std::string, server::DemoSize> sizes{
                {"month", server::DemoSize::Month},
                {"two-months", server::DemoSize::TwoMonths},
                {"year", server::DemoSize::Year},
                {"ten-years", server::DemoSize::TenYears}};
            auto size = sizes.find(argv[++i]);
            if (size == sizes.end())
                return false;
            o.demoSize = size->second;
        } else if (a == "--user" && i + 1 < argc) {
            o.user = argv[++i];
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--load" && i + 1 < argc) {
            const std::string spec = argv[++i];
            const std::size_t eq = spec.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == spec.size())
                return false;
            o.loads.emplace_back(spec.substr(0, eq), spec.substr(eq + 1));
        } else if (a.rfind("--", 0) == 0) {
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.empty() || positional.size() > 2 || (o.init && o.demo))
        return false;
    o.directory = positional[0];
    if (positional.size() == 2)
        o.file = positional[1];
    return true;
}

bool runScript(ora::Session& session, std::istream& in, const Options& o) {
    bool ok = true;
    ora::ScriptReader reader(in);
    while (auto unit = reader.next()) {
        try {
            std::unique_ptr<ora::Cursor> cursor =
                unit->block ? session.executeBlock(
                                  [&reader](std::string& text) { return reader.readBlock(text); },
                                  {}, unit->line, unit->column)
                            : session.execute(unit->text);
            if (!cursor->columns().empty()) {
                if (o.csv)
                    shell::printCsv(*cursor, std::cout);
                else
                    shell::printAligned(*cursor, std::cout);
            } else if (!o.csv) {
                const long long n = cursor->rowsAffected();
                if (n > 0)
                    std::cout << n << (n == 1 ? " row changed.\n" : " rows changed.\n");
                else
                    std::cout << "Done.\n";
            }
        } catch (const std::exception& failure) {
            const ora::Error error = ora::oracleError(failure);
            if (error.line() > 0)
                std::cerr << "line " << error.line() << ", column " << error.column() << ": ";
            else
                std::cerr << "line " << unit->line << ": ";
            std::cerr << error.what() << "\n";
            ok = false;
        }
        std::cout.flush();
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help") {
            std::cout << kUsage;
            return 0;
        }
    }
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        auto installation = options.init || options.demo
                                ? ora::Installation::create(options.directory)
                                : ora::Installation::open(options.directory);
        shell::prepareInstallation(installation);
        if (options.demo) {
            ora::Session owner(installation);
            server::createSchemas(owner);
            server::createDemo(owner, options.demoSize);
            if (options.file.empty())
                return 0;
        }
        ora::Session session(installation, options.user);
        for (const auto& [table, file] : options.loads) {
            const long long rows = shell::loadCsv(session, table, file);
            if (!options.csv)
                std::cout << rows << " rows loaded into " << table << ".\n";
        }
        bool ok = true;
        if (!options.file.empty()) {
            std::ifstream in(options.file);
            if (!in) {
                std::cerr << "zelna-sql: cannot read " << options.file << "\n";
                return 1;
            }
            ok = runScript(session, in, options);
        } else {
            ok = runScript(session, std::cin, options);
        }
        return ok ? 0 : 1;
    } catch (const std::exception& failure) {
        std::cerr << ora::oracleError(failure).what() << "\n";
        return 1;
    }
}
