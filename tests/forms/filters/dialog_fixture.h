// A small installation for the filter and lookup dialogs: an in-memory server with the table
// ZELNA.ITEM, registered under a name of its own, and the module's "Data_Base" connected to it
// by itself.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/robot.h"
#include "tests/platform/db/test_server.h"
#include "tests/platform/ui/qt_test_application.h"

class DialogFixture : public ::testing::Test, protected TestServer {
  protected:
    DialogFixture() : TestServer("FILTERSRV", ora::Installation::inMemory()) {
        connect(data);
        exec(
            "CREATE TABLE ZELNA.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), "
            "VALOR NUMBER(12,2), DATA DATE)");
        const char* rows[] = {
            "1, 'BOI', 10.5, TO_DATE('05/01/2024', 'DD/MM/YYYY')",
            "2, 'VACA', 1234.5, TO_DATE('31/01/2024', 'DD/MM/YYYY')",
            "3, 'NOVILHO', NULL, TO_DATE('01/02/2024', 'DD/MM/YYYY')",
            "4, 'D''AVILA', 7, NULL",
            "5, NULL, 5, TO_DATE('15/01/2024', 'DD/MM/YYYY')",
            "6, 'BOIADA', 0.25, TO_DATE('10/03/2024', 'DD/MM/YYYY')",
        };
        for (const char* row : rows) {
            exec(std::string("INSERT INTO ZELNA.ITEM (ID, NOME, VALOR, DATA) VALUES (") + row +
                 ")");
        }
    }
    // The IDs of the query's rows, in order.
    static std::vector<int> ids(db::TQuery& query) {
        std::vector<int> result;
        for (query.First(); !query.Eof(); query.Next()) {
            result.push_back(query.FieldByName("ID").AsInteger());
        }
        return result;
    }

    // Chooses an item of a drop-down as a user does.
    static void choose(QComboBox* combo, const QString& item) {
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    db::TDatabase data{"Data_Base"};
    ui::Robot robot;
};
