// Data sources: what a bound control is told as its dataset opens, scrolls, edits, posts and
// closes, and how it hands its pending text over before a post.
#include "platform/db/data_source.h"

#include <gtest/gtest.h>

#include "platform/db/errors.h"
#include "tests/platform/db/fixture.h"

namespace {

// A control bound to a field: records the notifications and keeps a pending text.
class RecordingLink : public db::TDataLink {
  public:
    std::vector<std::string> log;
    std::string pending;

    void ActiveChanged() override {
        log.push_back(DataSet() && DataSet()->Active() ? "active" : "inactive");
    }
    void EditingChanged() override { log.push_back("state"); }
    void DataSetChanged() override { log.push_back("data"); }
    void DataSetScrolled(int distance) override {
        log.push_back("scrolled " + std::to_string(distance));
    }
    void RecordChanged(db::TField* field) override {
        log.push_back("record " + (field ? field->FieldName : std::string("*")));
    }
    void UpdateData() override {
        log.push_back("update");
        if (!pending.empty())
            DataSet()->FieldByName("NOME").SetAsString(pending);
        pending.clear();
    }
};

using DataSourceTest = DbFixture;

TEST_F(DataSourceTest, BoundControlsFollowTheDataset) {
    auto items = cachedItems();
    db::TDataSource source(items.get());
    RecordingLink control;
    control.SetDataSource(&source);
    int dataChanges = 0;
    source.OnDataChange = [&](db::TDataSource&, db::TField*) { ++dataChanges; };

    items->Open();
    items->Next();
    items->MoveBy(-1);
    ASSERT_TRUE(control.Edit());  // auto edit
    control.pending = "DIGITADO";
    items->Post();
    EXPECT_EQ(items->FieldByName("NOME").AsString(), "DIGITADO");
    items->Close();
    const std::vector<std::string> expected = {"inactive",  // bound before the dataset opened
                                               "active",   "scrolled 1", "scrolled -1",
                                               "state",    "update",     "record NOME",
                                               "state",    "data",       "inactive"};
    EXPECT_EQ(control.log, expected);
    EXPECT_GT(dataChanges, 0);
}

TEST_F(DataSourceTest, AGridReadsAnyRowAndTheRowBeingEdited) {
    auto items = cachedItems();
    db::TDataSource source(items.get());
    source.AutoEdit = false;
    RecordingLink grid;
    grid.SetDataSource(&source);
    items->Open();
    EXPECT_FALSE(grid.Edit());  // the source does not put the dataset into editing
    auto& nome = items->FieldByName("NOME");
    EXPECT_EQ(nome.DisplayTextAt(3), "NOVILHO");
    items->Edit();
    nome.SetAsString("EM EDICAO");
    EXPECT_EQ(nome.DisplayTextAt(1), "EM EDICAO");
    EXPECT_EQ(nome.DisplayTextAt(2), "VACA");
    EXPECT_THROW(nome.ValueAt(4), db::EDatabaseError);
}

TEST_F(DataSourceTest, ADestroyedDataSourceLeavesItsControlsUnbound) {
    auto items = cachedItems();
    RecordingLink control;
    {
        db::TDataSource source(items.get());
        control.SetDataSource(&source);
    }
    EXPECT_EQ(control.DataSet(), nullptr);
    const auto heard = control.log;
    items->Open();  // nobody left to notify
    EXPECT_EQ(control.log, heard);
}

}  // namespace
