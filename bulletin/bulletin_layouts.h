// The bulletin's report layouts and their data: the company part with section I (Q_For_Empresa
// behind the pipeline ppBDE_Empresa) and section III (Q_For_OutraUF behind ppBDE_OutraUF), the
// full bulletin ppReport1 with sections I to VI and the simplified bulletin ppReport3 without the
// credit sections. The server fills the bulletin's report rows the first time it is printed; rows
// that exist are never refilled, so corrections made by hand survive later prints. The movement
// section of each layout is computed when the band holding it prints.
#pragma once

#include "bulletin/layout_movement.h"
#include "bulletin/slaughter_scope.h"
#include "forms/dataset_rows.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

class BulletinLayouts {
  public:
    explicit BulletinLayouts(SlaughterScope scope);
    BulletinLayouts(const BulletinLayouts&) = delete;
    BulletinLayouts& operator=(const BulletinLayouts&) = delete;

    db::TQuery Q_For_Empresa{"Q_For_Empresa"};
    db::TQuery Q_For_OutraUF{"Q_For_OutraUF"};
    DataSetRows ppBDE_Empresa{Q_For_Empresa};
    DataSetRows ppBDE_OutraUF{Q_For_OutraUF};
    // The queries' current records, for the items outside the subreports that walk them.
    DataSetRecord empresaRecord{Q_For_Empresa};
    DataSetRecord outraUFRecord{Q_For_OutraUF};
    report::Report ppReport1{"Boletim de Abate"};
    report::Report ppReport3{"Boletim de Abate"};

    // Ticks the boxes, has the server fill the report rows when the bulletin has none, reopens
    // both queries and returns the layout the company's parameters choose.
    report::Report& load();

  private:
    // "Próprio" ticks myCheckBox1 and myCheckBox3, "de Terceiro" myCheckBox2 and myCheckBox4,
    // after the bulletin's slaughter type.
    void setTicks();
    bool reportRowsExist();
    void fillReportRows();
    void open();
    // ppReport3 when the company's PORTARIA_BOLETIM_ABATE is other than 0; ppReport1 for 0, null
    // or a company without parameters.
    report::Report& chosen();
    void ppTitleBand2BeforePrint(report::Band& band, bool& print);
    void ppDetailBand7BeforePrint(report::Band& band, bool& print);
    void setMovement(report::Report& layout, const MovementVariables& variables);

    SlaughterScope scope_;
};

// What a layout prints: the pipelines its section subreports walk, and the current records of
// the same queries for every other item.
struct LayoutSources {
    report::RowSource* companyRows;
    report::RowSource* company;
    report::RowSource* otherStatesRows;
    report::RowSource* otherStates;
};

// The two layouts' designs.
void buildFullLayout(report::Report& layout, const LayoutSources& sources);
void buildSimplifiedLayout(report::Report& layout, const LayoutSources& sources);

// The variables of the movement terms in each layout.
extern const MovementVariables kFullLayoutMovement;
extern const MovementVariables kSimplifiedLayoutMovement;
