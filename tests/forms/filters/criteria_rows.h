// Remembered criteria rows put into a filter dialog before its run, as a list window does.
#pragma once

#include <vector>

#include "forms/c_filtro_global2.h"
#include "platform/db/field.h"

// Each row lists CONECTOR, CAMPO, OPERADOR, VALOR1 and VALOR2, the last ones optional.
inline void addCriteria(TF_FiltroGlobal2& dialog,
                        const std::vector<std::vector<const char*>>& rows) {
    dialog.Q_Criterio.Open();
    for (const auto& row : rows) {
        dialog.Q_Criterio.Append();
        const char* names[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};
        for (std::size_t i = 0; i < row.size(); ++i) {
            dialog.Q_Criterio.FieldByName(names[i]).SetAsString(row[i]);
        }
        dialog.Q_Criterio.Post();
    }
}
