// ZELNA.PKG_ERRO.MENSAGEM_ERRO: the text a user reads for a raw server message. The server's own
// refusals (ORA-20000 to ORA-20999) are already written for users: their text is returned without
// the code and without the lines of the call stack that follow. Other errors are looked up in
// ZELNA.MENSAGEM_ERRO by their ORA code; a row whose TRECHO occurs in the message (a constraint
// name, say) wins over the code's general row. Anything else is returned as it came.
#include <cctype>
#include <string>

#include "server/packages.h"
#include "server/routine_support.h"

namespace server {
namespace {

// Finds the first "ORA-" followed by five digits; npos when there is none.
std::size_t findCode(const std::string& message, int& code) {
    for (std::size_t at = message.find("ORA-"); at != std::string::npos;
         at = message.find("ORA-", at + 1)) {
        if (at + 9 > message.size())
            break;
        bool digits = true;
        for (std::size_t i = at + 4; i < at + 9; ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(message[i]));
        if (digits) {
            code = std::stoi(message.substr(at + 4, 5));
            return at;
        }
    }
    return std::string::npos;
}

std::string ownText(const std::string& message, std::size_t at) {
    std::size_t start = at + 9;
    if (message.compare(start, 2, ": ") == 0)
        start += 2;
    std::size_t end = message.find("\nORA-", start);
    std::string text = message.substr(start, end == std::string::npos ? end : end - start);
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

ora::Value translate(ora::Session& session, const std::string& message) {
    int code = 0;
    std::size_t at = findCode(message, code);
    if (at == std::string::npos)
        return message;
    if (code >= 20000 && code <= 20999)
        return ownText(message, at);
    auto rows = session.execute(
        "SELECT TRECHO, MENSAGEM FROM ZELNA.MENSAGEM_ERRO WHERE CODIGO_ERRO = :CODIGO"
        " ORDER BY ID_MENSAGEM_ERRO",
        {{"CODIGO", code}});
    ora::Value general;
    while (rows->next()) {
        const ora::Value& part = rows->value(0);
        if (part.isNull()) {
            if (general.isNull())
                general = rows->value(1);
        } else if (message.find(part.text()) != std::string::npos) {
            return rows->value(1);
        }
    }
    return general.isNull() ? ora::Value(message) : general;
}

}  // namespace

void registerPkgErro(ora::Installation& installation) {
    installation.registerFunction("ZELNA.PKG_ERRO.MENSAGEM_ERRO",
                                  [](ora::Session& session, const Arguments& arguments) {
                                      expectArguments(arguments, 1, "MENSAGEM_ERRO");
                                      std::string message;
                                      if (!textArgument(arguments[0], message))
                                          return ora::Value();
                                      return translate(session, message);
                                  });
}

}  // namespace server
