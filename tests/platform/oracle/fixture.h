// A small installation shared by the engine's tests: company, species group and bulletin tables
// as the schemas declare them, a sequence, and server routines of the kinds the module calls.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/oracle/server.h"

namespace ora::testing {

void createSchema(Session& session);
void registerRoutines(Installation& installation);

// The result of a statement as text: "NAME:kind|..." then one line a row; texts quoted, dates as
// yyyy-mm-dd hh:mi:ss, nulls as <null>; or "rows:N" for statements without columns; or the ORA
// text.
std::string render(Session& session, const std::string& sql, const Binds& binds = {});
// The same with binds written in braces, which the statement reads where they are written.
std::string render(Session& session, const std::string& sql,
                   std::initializer_list<Binds::Braced> binds);

// A statement and what render gives for it.
struct Step {
    std::string sql;
    std::string expected;
};
// Runs the statements in order, each expected to render as its step says.
void runInOrder(Session& session, const std::vector<Step>& steps);

// What the stock tools find wrong in a data file: the rows of its integrity check ("ok" when
// there is nothing) and of its foreign key check.
std::vector<std::string> stockFindings(const std::string& dataFile);

// Creates the sequence ZELNA.SQ with `options`, takes `count` draws from it with `draw` and
// drops it: what each draw gives, or the ORA text of the creation or of a draw.
std::vector<std::string> sequenceDraws(Session& session, const std::string& options,
                                       std::size_t count, const std::function<std::string()>& draw);

}  // namespace ora::testing
