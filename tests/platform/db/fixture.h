// A small installation for the data-access tests: an in-memory server registered as TESTSRV with
// the table ZELNA.ITEM, a host database connected to it by itself, and the module's "Data_Base"
// working on the host's adopted handle.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "tests/platform/db/test_server.h"

class DbFixture : public ::testing::Test, protected TestServer {
  protected:
    DbFixture() : TestServer("TESTSRV", ora::Installation::inMemory()) {
        connect(host);
        exec(
            "CREATE TABLE ZELNA.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), "
            "VALOR NUMBER(12,2) CHECK (VALOR >= 0), DATA DATE, FOTO BLOB)");
        exec("INSERT INTO ZELNA.ITEM (ID, NOME, VALOR) VALUES (1, 'BOI', 10.5)");
        exec("INSERT INTO ZELNA.ITEM (ID, NOME, VALOR) VALUES (2, 'VACA', 20)");
        exec("INSERT INTO ZELNA.ITEM (ID, NOME, VALOR) VALUES (3, 'NOVILHO', NULL)");
        data.SetHandle(host.Handle());
    }

    // A query on the module's alias, written in another case than the database's name.
    std::unique_ptr<db::TQuery> query(const std::string& sql) {
        auto q = std::make_unique<db::TQuery>("Q");
        q->DatabaseName = "data_base";
        q->SQL.SetText(sql);
        return q;
    }

    // ITEM with cached updates and its update statements, ordered by ID.
    std::unique_ptr<db::TQuery> cachedItems() {
        auto q = query("SELECT ID, NOME, VALOR, DATA, FOTO FROM ZELNA.ITEM ORDER BY ID");
        q->CachedUpdates = true;
        update.ModifySQL.SetText(
            "UPDATE ZELNA.ITEM SET ID = :ID, NOME = :NOME, VALOR = :VALOR, DATA = :DATA, "
            "FOTO = :FOTO WHERE ID = :OLD_ID");
        update.InsertSQL.SetText(
            "INSERT INTO ZELNA.ITEM (ID, NOME, VALOR, DATA, FOTO) "
            "VALUES (:ID, :NOME, :VALOR, :DATA, :FOTO)");
        update.DeleteSQL.SetText("DELETE FROM ZELNA.ITEM WHERE ID = :OLD_ID");
        q->SetUpdateObject(&update);
        return q;
    }

    db::TDatabase host{"HostDatabase"};
    db::TDatabase data{"Data_Base"};
    db::TUpdateSQL update;
};
