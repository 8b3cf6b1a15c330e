// Session routines of schema ZELNA: national-language settings, the session's company, the window
// (program) being shown, the user's rights in it and the companies the user may see.
//
// The user is the session's user. Rights are rows of ZELNA.PERMISSAO_PROGRAMA per user and
// program; the program is the one the client named with SET_PROGRAMA, and the row of program 0
// holds the user's rights for every program without a row of its own. An administrator
// (ZELNA.USUARIO.ADMINISTRADOR = 1) holds every right and sees every company; an unknown user, or
// a user without a row, holds none.
#include <string>

#include "server/packages.h"
#include "server/rights.h"
#include "server/routine_support.h"

namespace server {
namespace {

// Session-state keys: SET_PROGRAMA writes the program key and currentProgram reads it; SET_EMPRESA
// writes the company key and GET_EMPRESA reads it.
const char* const kProgramKey = "PROGRAMA";
const char* const kCompanyKey = "EMPRESA";

// known is set false when the lookup yields null, which is how a user with no ZELNA.USUARIO row
// comes out. The result is true only when ADMINISTRADOR equals 1.
bool isAdministrator(ora::Session& session, bool& known) {
    ora::Value flag =
        firstValue(session, "SELECT ADMINISTRADOR FROM ZELNA.USUARIO WHERE USUARIO = :USUARIO",
                   {{"USUARIO", sessionUser(session)}});
    known = !flag.isNull();
    return known && flag.number() == 1;
}

// Without SET_PROGRAMA, or after it got a non-number, this yields 0, so only the user's program-0
// row applies.
double currentProgram(ora::Session& session) {
    auto found = session.state().find(kProgramKey);
    return found == session.state().end() || found->second.isNull() ? 0 : found->second.number();
}

// 1 when the session's user may not do the action in the current program, 0 when it may.
ora::Value denied(ora::Session& session, const std::string& column) {
    bool known = false;
    if (isAdministrator(session, known))
        return 0;
    if (!known)
        return 1;
    // The column name is written into the SQL text, not bound; the callers in this file pass only
    // NO_INSERT, NO_UPDATE or NO_DELETE. ORDER BY PROGRAMA DESC puts the program's own row ahead
    // of row 0. For program 42 with rows 42 and 0, row 42 decides.
    ora::Value flag =
        firstValue(session,
                   "SELECT " + column +
                       " FROM ZELNA.PERMISSAO_PROGRAMA WHERE USUARIO = :USUARIO"
                       " AND PROGRAMA IN (:PROGRAMA, 0) ORDER BY PROGRAMA DESC",
                   {{"USUARIO", sessionUser(session)}, {"PROGRAMA", currentProgram(session)}});
    // A missing row, or a null in the column, counts as denied (1).
    return flag.isNull() ? ora::Value(1) : flag;
}

ora::Value companyPermission(ora::Session& session, double company) {
    // The company's existence is checked before administrator status, so a company that does not
    // exist yields 0 even for an administrator.
    if (firstValue(session, "SELECT 1 FROM ZELNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA",
                   {{"EMPRESA", company}})
            .isNull())
        return 0;
    bool known = false;
    if (isAdministrator(session, known))
        return 1;
    ora::Value granted = firstValue(session,
                                    "SELECT 1 FROM ZELNA.USUARIO_EMPRESA WHERE USUARIO = :USUARIO"
                                    " AND CODIGO_EMPRESA = :EMPRESA",
                                    {{"USUARIO", sessionUser(session)}, {"EMPRESA", company}});
    return granted.isNull() ? 0 : 1;
}

}  // namespace

// Throws 20010 when the argument is not a number and 20011 when companyPermission does not return
// 1. Otherwise it returns the company code.
double permittedCompany(ora::Session& session, const ora::Value& argument, const char* routine) {
    double company = 0;
    if (!numberArgument(argument, company))
        throw ora::Error(20010, std::string("Informe a empresa (") + routine + ").");
    if (companyPermission(session, company).number() != 1)
        throw ora::Error(20011, "Empresa " + numberText(company) +
                                    " não cadastrada ou sem permissão para o usuário " +
                                    sessionUser(session) + ".");
    return company;
}

// Gives the same answer as ZELNA.PKG_ZELNA.GET_NO_INSERT for the current program.
ora::Value userMayNotInsert(ora::Session& session) {
    return denied(session, "NO_INSERT");
}

void registerPkgZelna(ora::Installation& installation) {
    // Stores fixed national-language values in the session state. NLS_NUMERIC_CHARACTERS ",."
    // gives a comma as the decimal sign and a period as the group separator.
    installation.registerProcedure("ZELNA.SET_NLS_PARAMETERS",
                                   [](ora::Session& session, const Arguments& arguments) {
                                       expectArguments(arguments, 0, "SET_NLS_PARAMETERS");
                                       auto& state = session.state();
                                       state["NLS_LANGUAGE"] = "BRAZILIAN PORTUGUESE";
                                       state["NLS_TERRITORY"] = "BRAZIL";
                                       state["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
                                       state["NLS_NUMERIC_CHARACTERS"] = ",.";
                                       return ora::Value();
                                   });
    installation.registerProcedure(
        "ZELNA.PKG_ZELNA.SET_EMPRESA", [](ora::Session& session, const Arguments& arguments) {
            expectArguments(arguments, 1, "SET_EMPRESA");
            // permittedCompany throws before the assignment, so a refused company leaves the
            // earlier company in place.
            session.state()[kCompanyKey] = permittedCompany(session, arguments[0], "SET_EMPRESA");
            return ora::Value();
        });
    installation.registerFunction(
        "ZELNA.PKG_ZELNA.GET_EMPRESA", [](ora::Session& session, const Arguments& arguments) {
            expectArguments(arguments, 0, "GET_EMPRESA");
            auto found = session.state().find(kCompanyKey);
            // Null until a SET_EMPRESA call has succeeded in this session.
            return found == session.state().end() ? ora::Value() : found->second;
        });
    installation.registerProcedure("ZELNA.PKG_ZELNA.SET_PROGRAMA",
                                   [](ora::Session& session, const Arguments& arguments) {
                                       expectArguments(arguments, 1, "SET_PROGRAMA");
                                       double program = 0;
                                       // A non-number or null argument removes the program, so
                                       // rights fall back to the row of program 0.
                                       if (numberArgument(arguments[0], program))
                                           session.state()[kProgramKey] = program;
                                       else
                                           session.state().erase(kProgramKey);
                                       return ora::Value();
                                   });
    // Registers GET_NO_INSERT, GET_NO_UPDATE and GET_NO_DELETE. Each lambda captures its own copy
    // of column, because the loop's string does not outlive the loop.
    for (const char* action : {"INSERT", "UPDATE", "DELETE"}) {
        std::string column = std::string("NO_") + action;
        installation.registerFunction("ZELNA.PKG_ZELNA.GET_" + column,
                                      [column](ora::Session& session, const Arguments& arguments) {
                                          expectArguments(arguments, 0, "GET_" + column);
                                          return denied(session, column);
                                      });
    }
    installation.registerFunction("ZELNA.PERMISSAO_EMPRESA",
                                  [](ora::Session& session, const Arguments& arguments) {
                                      expectArguments(arguments, 1, "PERMISSAO_EMPRESA");
                                      double company = 0;
                                      // A non-number company returns 0 here instead of raising the
                                      // error permittedCompany would raise.
                                      if (!numberArgument(arguments[0], company))
                                          return ora::Value(0);
                                      return companyPermission(session, company);
                                  });
}

}  // namespace server
