// TF_Listagem5: the listing report built at run time from a grid's columns, one bold title and
// one data text per column, side by side 10 report pixels apart. The first column that does not
// fit turns the page to landscape (once, moving the issue date and page number 328 pixels right);
// a column that does not fit in landscape either is dropped, and the next one takes its place.
#pragma once

#include <memory>
#include <vector>

#include "forms/dataset_rows.h"
#include "forms/u_relatorio_default5.h"
#include "platform/db/field.h"

class TF_Listagem5 : public TF_Relatorio_Default5 {
  public:
    TF_Listagem5();

    // Grids the listing is built from: a TDBGrid aligns only numbers right and lists hidden
    // columns; the two grid views align texts and dates right too, and a banded view lists only
    // its visible columns.
    enum class GridKind { DBGrid, TableView, BandedTableView };
    struct GridColumn {
        QString title;
        int width = 64;  // on screen, in pixels
        db::TField* field = nullptr;
        bool visible = true;
    };

    // Binds the report to the dataset and adds the columns in their order; without a dataset it
    // does nothing.
    void CriaRelatorio(GridKind kind, db::TDataSet* dataSet,
                       const std::vector<GridColumn>& columns);
    void AdicionaColuna(GridKind kind, const GridColumn& column);

    static bool rightAligned(GridKind kind, db::TFieldType type);

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

  private:
    std::unique_ptr<DataSetRows> rows_;
    int added_ = 0;
};
