// The listing report.
#include "forms/u_listagem5.h"

#include "platform/report/units.h"

using report::pixelsToMm;

namespace {

constexpr double kGap = 10;
constexpr double kLandscapeShift = 328;

}  // namespace

TF_Listagem5::TF_Listagem5() {
    QRBand2->height = pixelsToMm(66);
    QRLabel1->rect.moveTop(pixelsToMm(40));
    QRImage1->rect.setHeight(pixelsToMm(61));
    QRShape2->visible = false;
    ShapeRodape->visible = false;
    for (report::Element* element : std::initializer_list<report::Element*>{
             QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        element->rect.moveTop(pixelsToMm(4));
    QRLabel5->rect.moveLeft(pixelsToMm(393));
    QRSysData1->rect.moveLeft(pixelsToMm(451));
    ColumnHeaderBand1 = &QuickRep1.body().addBand(report::BandKind::ColumnHeader,
                                                  "ColumnHeaderBand1", pixelsToMm(20));
    ColumnHeaderBand1->color = QColor(0xc0, 0xc0, 0xc0);
    DetailBand1 =
        &QuickRep1.body().addBand(report::BandKind::Detail, "DetailBand1", pixelsToMm(17));
    DetailBand1->color = Qt::white;
}

bool TF_Listagem5::rightAligned(GridKind kind, db::TFieldType type) {
    if (type == db::ftInteger || type == db::ftFloat)
        return true;
    return kind != GridKind::DBGrid && (type == db::ftString || type == db::ftDateTime);
}

void TF_Listagem5::CriaRelatorio(GridKind kind, db::TDataSet* dataSet,
                                 const std::vector<GridColumn>& columns) {
    if (dataSet == nullptr)
        return;
    rows_ = std::make_unique<DataSetRows>(*dataSet);
    DetailBand1->source = rows_.get();
    for (const GridColumn& column : columns)
        if (column.visible || kind != GridKind::BandedTableView)
            AdicionaColuna(kind, column);
}

void TF_Listagem5::AdicionaColuna(GridKind kind, const GridColumn& column) {
    const report::Align align =
        column.field != nullptr && rightAligned(kind, column.field->DataType())
            ? report::Align::Right
            : report::Align::Left;
    const double right = ColumnHeaderBand1->contentRight();
    const double left = right > 0 ? right + pixelsToMm(kGap) : pixelsToMm(1);
    const double width = pixelsToMm(column.width);
    ++added_;
    auto& title = ColumnHeaderBand1->add<report::Label>(
        QStringLiteral("QRLabelColuna%1").arg(added_),
        QRectF(left, pixelsToMm(2), width, pixelsToMm(16)), column.title);
    title.font.bold = true;
    title.align = align;
    const QString field =
        column.field != nullptr ? QString::fromStdString(column.field->FieldName) : QString();
    auto& text = DetailBand1->add<report::DataText>(
        QStringLiteral("QRDBTextColuna%1").arg(added_),
        QRectF(left, pixelsToMm(1), width, pixelsToMm(15)), rows_.get(), field);
    text.align = align;
    if (column.field != nullptr)
        text.displayFormat = QString::fromStdString(column.field->DisplayFormat);

    if (text.rect.right() > QuickRep1.page.bandWidth() + 1e-6 &&
        QuickRep1.page.orientation == report::Orientation::Portrait) {
        QuickRep1.page.orientation = report::Orientation::Landscape;
        for (report::Element* element :
             std::initializer_list<report::Element*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
            element->rect.translate(pixelsToMm(kLandscapeShift), 0);
    }
    if (text.rect.right() > QuickRep1.page.bandWidth() + 1e-6) {
        ColumnHeaderBand1->remove(title);
        DetailBand1->remove(text);
    }
}
