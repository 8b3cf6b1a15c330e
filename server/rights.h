// The rights of the session's user, for the packages that check them before they change data.
#pragma once

#include "platform/oracle/server.h"

namespace server {

// The company code of a routine's argument when the session's user may see that company;
// otherwise refused with ORA-20010 (no company) or ORA-20011 (unknown or not permitted).
double permittedCompany(ora::Session& session, const ora::Value& argument, const char* routine);

// 1 when the session's user may not insert in the current program, 0 when it may.
ora::Value userMayNotInsert(ora::Session& session);

}  // namespace server
