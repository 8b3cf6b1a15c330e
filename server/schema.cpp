// Runs the DDL scripts of the schemas in their dependency order, and adds their indexes to an
// installation that lacks some.
#include "server/schema.h"

#include <iterator>
#include <sstream>
#include <vector>

#include "platform/base/scope_exit.h"
#include "platform/oracle/script_reader.h"
#include "platform/oracle/server.h"

namespace server {

void runScript(ora::Session& session, std::string_view script) {
    std::istringstream in{std::string(script)};
    ora::ScriptReader reader(in);
    while (auto unit = reader.next()) {
        if (unit->block)
            session.executeBlock([&reader](std::string& text) { return reader.readBlock(text); });
        else
            session.execute(unit->text);
    }
}

namespace {

const char* const kSchemas[] = {kSchemaCompany, kSchemaPlaces, kSchemaPurchases, kSchemaBulletin};

// A statement's words as blanks separate them, a word cut at its first "(".
std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words(std::istream_iterator<std::string>{in},
                                   std::istream_iterator<std::string>{});
    for (std::string& word : words)
        word = word.substr(0, word.find('('));
    return words;
}

}  // namespace

void createSchemas(ora::Session& session) {
    session.beginTransaction();
    const ScopeFailure rollback([&session] { session.rollback(); });
    for (const char* script : kSchemas)
        runScript(session, script);
    session.commit();
}

int addMissingIndexes(ora::Session& session) {
    int added = 0;
    for (const char* script : kSchemas) {
        std::istringstream in{std::string(script)};
        ora::ScriptReader reader(in);
        while (auto unit = reader.next()) {
            // CREATE INDEX name ON table (columns)
            const std::vector<std::string> words = wordsOf(unit->text);
            if (words.size() < 5 || words[0] != "CREATE" || words[1] != "INDEX" ||
                words[3] != "ON" || session.objectExists(words[2]) ||
                !session.objectExists(words[4]))
                continue;
            try {
                session.execute(unit->text);
                ++added;
            } catch (const ora::Error&) {
                // Left out until the next opening (schema.h).
            }
        }
    }
    if (added == 0)
        return added;
    // In the writers' turn; where that fails, the next opening gathers them: a table with an
    // index without statistics has stale ones.
    try {
        session.beginTransaction();
        const ScopeFailure rollback([&session] { session.rollback(); });
        session.gatherStatistics();
        session.commit();
    } catch (const ora::Error&) {
    }
    return added;
}

}  // namespace server
