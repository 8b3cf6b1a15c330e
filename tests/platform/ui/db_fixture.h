// A small installation of the embedded server for window tests: the table ZELNA.ANIMAL (three
// rows; PESO may not be negative), the rights functions of zelna.pkg_zelna answering what the
// test sets, a host database connected by itself and the module's "Data_Base" on the host's
// adopted handle. The robot answers message boxes and exceptions from handlers are collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/application.h"
#include "platform/ui/language.h"
#include "platform/ui/robot.h"
#include "tests/platform/db/test_server.h"
#include "tests/platform/ui/qstring_print.h"
#include "tests/platform/ui/qt_test_application.h"

class WindowDbFixture : public ::testing::Test, protected TestServer {
  protected:
    WindowDbFixture() : TestServer("WINDOWSRV", ora::Installation::inMemory()) {
        for (const char* right : {"GET_NO_INSERT", "GET_NO_UPDATE", "GET_NO_DELETE"}) {
            installation->registerFunction(
                std::string("ZELNA.PKG_ZELNA.") + right,
                [this, right](ora::Session&, const std::vector<ora::Value>&) {
                    return rights[right];
                });
        }
        connect(host);
        exec(
            "CREATE TABLE ZELNA.ANIMAL (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), "
            "PESO NUMBER(12,2) CHECK (PESO >= 0), OBS VARCHAR2(200))");
        exec("INSERT INTO ZELNA.ANIMAL (ID, NOME, PESO) VALUES (1, 'VACA', 450)");
        exec("INSERT INTO ZELNA.ANIMAL (ID, NOME, PESO) VALUES (2, 'BOI', 520)");
        exec("INSERT INTO ZELNA.ANIMAL (ID, NOME, PESO) VALUES (3, 'NOVILHO', 300)");
        data.SetHandle(host.Handle());
        ui::Application::instance().setOnException(
            [this](QObject*, const std::exception& e) { errors.push_back(e.what()); });
    }
    ~WindowDbFixture() override {
        ui::Application::instance().setOnException({});
        ui::LanguageDispatcher::instance().setActiveLanguage(ui::Portuguese);
    }

    // The animals as the list windows read them, with cached updates and update statements.
    void prepareAnimals(db::TQuery& query, db::TUpdateSQL& update) {
        query.DatabaseName = "Data_Base";
        query.CachedUpdates = true;
        query.SQL.SetText(
            "SELECT * FROM (SELECT ID, NOME, PESO, OBS FROM ZELNA.ANIMAL)\n"
            "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"ID\"");
        update.ModifySQL.SetText(
            "UPDATE ZELNA.ANIMAL SET NOME = :NOME, PESO = :PESO, OBS = :OBS WHERE ID = :OLD_ID");
        update.InsertSQL.SetText(
            "INSERT INTO ZELNA.ANIMAL (ID, NOME, PESO, OBS) VALUES (:ID, :NOME, :PESO, :OBS)");
        update.DeleteSQL.SetText("DELETE FROM ZELNA.ANIMAL WHERE ID = :OLD_ID");
        query.SetUpdateObject(&update);
    }

    std::map<std::string, ora::Value> rights;  // GET_NO_INSERT ... as the server answers them
    db::TDatabase host{"HostDatabase"};
    db::TDatabase data{"Data_Base"};
    ui::Robot robot;
    std::vector<std::string> errors;  // what reached the module's exception handler
};
