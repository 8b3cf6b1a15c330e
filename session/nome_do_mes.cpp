// The Portuguese month names, indexed 1 to 12.
#include "session/nome_do_mes.h"

std::string NomeDoMes(unsigned char mes) {
    static const char* const names[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return {};
    return names[mes - 1];
}
