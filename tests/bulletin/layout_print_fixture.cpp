// The layout print's fixture.
#include "tests/bulletin/layout_print_fixture.h"

#include <QProcess>

#include "forms/u_preview.h"
#include "platform/report/output.h"
#include "platform/ui/day_count.h"

double LayoutPrintFixture::bulletinOf(server::CivilDate day, const std::string& type, int company) {
    if (!host.Connected())
        connect();
    const ora::Value id = scalar(
        "SELECT MIN(ID_BOLETIM_ABATE) FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = :E"
        " AND DATA = :D AND NVL(TIPO_ABATE, 'P') = :T",
        {{"E", company}, {"D", dateOf(day)}, {"T", type}});
    EXPECT_FALSE(id.isNull());
    return id.isNull() ? 0 : id.number();
}

void LayoutPrintFixture::makeCurrent(double bulletin) {
    const double day =
        scalar("SELECT DATA FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :B",
               {{"B", bulletin}})
            .date()
            .days;
    const QDate date = ui::dateOfDayCount(day);
    openWindow({date.year(), date.month(), date.day()});
    robot.choose(window.get(), "RadioGroup1", "Todos");
    robot.click(window.get(), "B_Localiza");
    const std::vector<std::string> ids = listed("ID_BOLETIM_ABATE");
    for (std::size_t row = 0; row < ids.size(); ++row)
        if (std::stod(ids[row]) == bulletin) {
            robot.chooseInGrid(window.get(), "DBGrid1", static_cast<int>(row), 0);
            return;
        }
    ADD_FAILURE() << "bulletin " << bulletin << " not listed";
}

report::PreparedReport LayoutPrintFixture::print(const char* button) {
    report::PreparedReport pages;
    robot.duringNextModal([&](ui::TForm& viewer) {
        ++viewersOpened;
        EXPECT_EQ(&viewer, F_Preview);
        EXPECT_EQ(viewer.parent(), window.get());
        pages = F_Preview->ppViewer1->report();
        robot.click(&viewer, "B_Sair");
    });
    window->CheckBox1->setChecked(true);
    robot.click(window.get(), button);
    EXPECT_EQ(F_Preview, nullptr);
    return pages;
}

QString LayoutPrintFixture::writePdf(const report::PreparedReport& pages, const QString& name) {
    QString path = folder.filePath(name);
    report::writePdf(pages, path);
    return path;
}

QString LayoutPrintFixture::pdfText(const report::PreparedReport& pages) {
    const QString path = writePdf(pages, "boletim.pdf");
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    EXPECT_EQ(pdftotext.exitCode(), 0);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
