// Cached updates: the detail dialog's save cycle with a failing apply, atomic applies, what an
// apply keeps, cancelling, update objects that are only comments, blob flags, lost rows and
// update statements changed between applies.
#include <gtest/gtest.h>

#include "platform/db/errors.h"
#include "tests/platform/db/fixture.h"

namespace {

using CachedUpdatesTest = DbFixture;

// The save of a detail dialog: post, apply and commit inside a transaction; on failure roll back
// and put the row back into editing; after success clear the cache.
void save(db::TQuery& table, db::TDatabase& database) {
    if (!database.InTransaction())
        database.StartTransaction();
    try {
        if (table.State() == db::dsEdit || table.State() == db::dsInsert)
            table.Post();
        table.ApplyUpdates();
        if (database.InTransaction())
            database.Commit();
    } catch (...) {
        if (database.InTransaction())
            database.Rollback();
        table.Edit();
        throw;
    }
    table.CommitUpdates();
}

TEST_F(CachedUpdatesTest, SaveCycleRollsBackAFailedApplyKeepsTheUsersValuesAndRetries) {
    auto items = cachedItems();
    items->Open();
    items->SetRecNo(2);
    items->Edit();
    items->FieldByName("NOME").SetAsString("VACA GORDA");
    items->FieldByName("VALOR").SetAsFloat(-5);  // refused by the table's check

    try {
        save(*items, data);
        FAIL() << "the failing apply was reported as a success";
    } catch (const ora::Error& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-"), std::string::npos);
    }
    EXPECT_FALSE(data.InTransaction());
    EXPECT_EQ(items->State(), db::dsEdit);
    EXPECT_EQ(items->FieldByName("NOME").AsString(), "VACA GORDA");
    EXPECT_EQ(items->FieldByName("VALOR").AsFloat(), -5);
    EXPECT_EQ(items->FieldByName("NOME").OldValue(), ora::Value("VACA"));
    EXPECT_TRUE(items->UpdatesPending());
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ITEM WHERE ID = 2"), ora::Value("VACA"));
    EXPECT_EQ(scalar("SELECT VALOR FROM ZELNA.ITEM WHERE ID = 2"), ora::Value(20));

    items->FieldByName("VALOR").SetAsString("25,5");
    save(*items, data);
    EXPECT_EQ(items->State(), db::dsBrowse);
    EXPECT_FALSE(items->UpdatesPending());
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ITEM WHERE ID = 2"), ora::Value("VACA GORDA"));
    EXPECT_EQ(scalar("SELECT VALOR FROM ZELNA.ITEM WHERE ID = 2"), ora::Value(25.5));
}

TEST_F(CachedUpdatesTest, AFailureInTheMiddleOfAnApplyChangesNothing) {
    auto items = cachedItems();
    items->Open();
    items->First();
    items->Delete();  // ID 1
    items->Edit();    // ID 2
    items->FieldByName("NOME").SetAsString("ALTERADA");
    items->Append();
    items->FieldByName("ID").SetAsInteger(3);  // the key of an existing row
    items->Post();
    EXPECT_FALSE(data.InTransaction());
    EXPECT_THROW(items->ApplyUpdates(), ora::Error);  // in a transaction of its own
    EXPECT_FALSE(data.InTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 3);
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ITEM WHERE ID = 2"), ora::Value("VACA"));
    EXPECT_TRUE(items->UpdatesPending());

    items->SetRecNo(items->RecordCount());
    items->Edit();
    items->FieldByName("ID").SetAsInteger(4);
    items->ApplyUpdates();  // posts the edit first
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 3);
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ITEM WHERE ID = 2"), ora::Value("ALTERADA"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM WHERE ID = 1").number(), 0);
}

TEST_F(CachedUpdatesTest, WhatAnApplyWroteIsWrittenOnceUnlessItsTransactionRollsBack) {
    auto items = cachedItems();
    items->Open();
    items->First();
    items->Delete();
    items->ApplyUpdates();  // applied and kept in the cache, as after a list window's delete
    EXPECT_TRUE(items->UpdatesPending());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 2);

    data.StartTransaction();
    items->Append();
    items->FieldByName("ID").SetAsInteger(7);
    items->FieldByName("NOME").SetAsString("BEZERRO");
    items->Post();
    items->ApplyUpdates();  // neither the delete nor the insert again
    data.Rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM WHERE ID = 7").number(), 0);

    items->ApplyUpdates();  // the rolled-back insert is written again
    items->ApplyUpdates();
    items->CommitUpdates();
    EXPECT_FALSE(items->UpdatesPending());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 3);
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ITEM WHERE ID = 7"), ora::Value("BEZERRO"));
}

TEST_F(CachedUpdatesTest, CancelUpdatesBringsBackTheRowsAsRead) {
    auto items = cachedItems();
    items->Open();
    items->First();
    items->Delete();
    items->Edit();
    items->FieldByName("NOME").SetAsString("OUTRA");
    items->Post();
    items->Insert();
    items->FieldByName("ID").SetAsInteger(8);
    items->Post();
    EXPECT_EQ(items->RecordCount(), 3);
    EXPECT_TRUE(items->UpdatesPending());

    items->CancelUpdates();
    EXPECT_FALSE(items->UpdatesPending());
    ASSERT_EQ(items->RecordCount(), 3);
    std::vector<std::string> names;
    for (items->First(); !items->Eof(); items->Next())
        names.push_back(items->FieldByName("NOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"BOI", "VACA", "NOVILHO"}));
    items->ApplyUpdates();  // nothing left to write
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 3);
}

TEST_F(CachedUpdatesTest, UpdateStatementsThatAreOnlyCommentsChangeNothing) {
    auto criteria =
        query("SELECT 'E ' CONECTOR, '                              ' CAMPO FROM DUAL WHERE 1 = 0");
    criteria->CachedUpdates = true;
    db::TUpdateSQL comments;
    comments.ModifySQL.SetText("/* inserido para permitir alterar */");
    comments.InsertSQL.SetText("/* inserido para permitir inserir */");
    comments.DeleteSQL.SetText("/* inserido para permitir excluir */");
    criteria->SetUpdateObject(&comments);
    criteria->Open();
    EXPECT_TRUE(criteria->IsEmpty());
    for (const char* field : {"NOME", "VALOR"}) {
        criteria->Append();
        criteria->FieldByName("CONECTOR").SetAsString("E");
        criteria->FieldByName("CAMPO").SetAsString(field);
        criteria->Post();
    }
    criteria->First();
    criteria->Delete();
    criteria->ApplyUpdates();
    criteria->CommitUpdates();
    ASSERT_EQ(criteria->RecordCount(), 1);
    EXPECT_EQ(criteria->FieldByName("CAMPO").AsString(), "VALOR");
}

TEST_F(CachedUpdatesTest, ABlobFieldKnowsItWasModifiedUntilThePost) {
    auto items = cachedItems();
    items->Open();
    auto& photo = dynamic_cast<db::TBlobField&>(items->FieldByName("FOTO"));
    items->Edit();
    EXPECT_FALSE(photo.Modified);
    photo.SetValue(ora::Value(ora::Blob{0x42, 0x4d, 0x00, 0xff}));
    EXPECT_TRUE(photo.Modified);
    items->Post();
    EXPECT_FALSE(photo.Modified);
    items->ApplyUpdates();
    auto stored = scalar("SELECT FOTO FROM ZELNA.ITEM WHERE ID = 1");
    ASSERT_EQ(stored.kind(), ora::Kind::Blob);
    EXPECT_EQ(stored.blob(), (ora::Blob{0x42, 0x4d, 0x00, 0xff}));
}

TEST_F(CachedUpdatesTest, ARowGoneFromTheDatabaseFailsTheUpdateAndStaysPending) {
    auto items = cachedItems();
    items->Open();
    exec("DELETE FROM ZELNA.ITEM WHERE ID = 1");
    items->Edit();
    items->FieldByName("NOME").SetAsString("SUMIU");
    items->Post();
    try {
        items->ApplyUpdates();
        FAIL() << "an update that touched no row passed";
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Update failed");
    }
    EXPECT_TRUE(items->UpdatesPending());
}

TEST_F(CachedUpdatesTest, AnUpdateObjectAndItsDatasetMayGoInEitherOrder) {
    auto items = cachedItems();
    items->Open();
    items->Edit();
    items->FieldByName("NOME").SetAsString("SEM OBJETO");
    items->Post();
    {
        db::TUpdateSQL shortLived;
        items->SetUpdateObject(&shortLived);
    }
    EXPECT_EQ(items->UpdateObject(), nullptr);
    EXPECT_THROW(items->ApplyUpdates(), db::EDatabaseError);
    EXPECT_TRUE(items->UpdatesPending());
    db::TUpdateSQL outliving;
    {
        db::TQuery gone("GONE");
        gone.SetUpdateObject(&outliving);
    }
    EXPECT_EQ(outliving.DataSet, nullptr);
}

TEST_F(CachedUpdatesTest, WithoutCachedUpdatesTheUpdateObjectWritesAtOnce) {
    auto items = cachedItems();
    items->CachedUpdates = false;
    items->Open();
    items->Edit();
    items->FieldByName("VALOR").SetAsFloat(-1);
    EXPECT_THROW(items->Post(), ora::Error);
    EXPECT_EQ(items->State(), db::dsEdit);
    items->FieldByName("VALOR").SetAsFloat(1);
    items->Post();
    EXPECT_EQ(scalar("SELECT VALOR FROM ZELNA.ITEM WHERE ID = 1"), ora::Value(1));
    items->Delete();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 2);
    EXPECT_FALSE(items->UpdatesPending());

    auto readOnly = query("SELECT * FROM ZELNA.ITEM");
    readOnly->Open();
    EXPECT_THROW(readOnly->Edit(), db::EDatabaseError);
}

// An update statement changed after an apply runs as its lines now stand, however they changed
// and whoever watches them.
TEST_F(CachedUpdatesTest, AnUpdateStatementChangedBetweenAppliesRunsAsItNowStands) {
    auto items = cachedItems();
    items->Open();
    const auto setName = [&](const char* name) {
        items->SetRecNo(2);
        items->Edit();
        items->FieldByName("NOME").SetAsString(name);
        items->Post();
        items->ApplyUpdates();
        items->CommitUpdates();
    };
    setName("VACA GORDA");
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ITEM WHERE ID = 2"), ora::Value("VACA GORDA"));

    int watched = 0;
    update.ModifySQL.OnChange = [&] { ++watched; };
    update.ModifySQL.Put(0, "UPDATE ZELNA.ITEM SET NOME = :NOME || ' (2)' WHERE ID = :OLD_ID");
    setName("NOVILHA");
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ITEM WHERE ID = 2"), ora::Value("NOVILHA (2)"));

    update.ModifySQL.SetText("UPDATE ZELNA.ITEM SET VALOR = :VALOR + 1\nWHERE ID = :OLD_ID");
    setName("IGNORADO");
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ITEM WHERE ID = 2"), ora::Value("NOVILHA (2)"));
    EXPECT_EQ(scalar("SELECT VALOR FROM ZELNA.ITEM WHERE ID = 2"), ora::Value(21));
}

}  // namespace
