// Helpers shared by the server packages: reading a routine's arguments, one-value queries and
// all-or-nothing work for their clients.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/oracle/server.h"

namespace server {

using Arguments = std::vector<ora::Value>;

// Refuses a call with another number of arguments (PLS-00306 as Oracle reports it).
void expectArguments(const Arguments& arguments, std::size_t count, const std::string& routine);

// An argument as a number, text or date; null stays unset. A text that is no number, or a value of
// another kind, is refused with ORA-01722 or ORA-06502.
bool numberArgument(const ora::Value& value, double& number);
bool textArgument(const ora::Value& value, std::string& text);
bool dateArgument(const ora::Value& value, ora::Date& date);

// The first column of the first row of a query; null without rows.
ora::Value firstValue(ora::Session& session, const std::string& sql, const ora::Binds& binds = {});

// For clients of the server, never for routines (a routine runs in its caller's transaction): runs
// work inside the session's transaction, or inside one of its own that commits on success; on a
// failure its own transaction is rolled back and the failure propagates.
void allOrNothing(ora::Session& session, const std::function<void()>& work);

// A number as plain text: 3 for 3.0, 2.5 for 2.5.
std::string numberText(double number);

// The session's user as the rights tables hold it (upper case).
std::string sessionUser(ora::Session& session);

}  // namespace server
