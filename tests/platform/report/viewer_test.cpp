// The viewer widget and the preview window over the sample layout's pages.
#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "platform/ui/application.h"
#include "platform/ui/language.h"
#include "tests/platform/report/print_capture.h"
#include "tests/platform/report/sample_layout.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

using namespace report;

PreparedReport samplePages() {
    return report_test::makeSampleLayout(40, 60).report->prepare();
}

TEST(Viewer, PagesZoomAndStatus) {
    Viewer viewer;
    viewer.resize(800, 600);
    std::vector<int> changes;
    QObject::connect(&viewer, &Viewer::pageChanged, [&](int page) { changes.push_back(page); });
    viewer.setReport(samplePages());
    ASSERT_EQ(viewer.pageCount(), 4);
    EXPECT_EQ(viewer.status(), "Página 1 de 4");
    viewer.lastPage();
    viewer.priorPage();
    viewer.gotoPage(9);
    EXPECT_EQ(viewer.currentPage(), 3);
    EXPECT_EQ(viewer.status(), "Página 9 não existe (1 a 4)");
    viewer.firstPage();
    EXPECT_EQ(changes, (std::vector<int>{1, 4, 3, 1}));

    const int across = viewer.viewport()->width() - 60;
    EXPECT_NEAR(viewer.pagePicture().width(), across, 2);  // page width at start
    viewer.setZoomPercentage(50);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 0.5);
    EXPECT_NEAR(viewer.pagePicture().width(), 210 / 25.4 * 96 * 0.5, 1);
    viewer.setZoomMode(ZoomMode::WholePage);
    EXPECT_LE(viewer.pagePicture().height(), viewer.viewport()->height() - 60 + 1);
}

TEST(Viewer, PreviewWindowPrintsThroughTheSeam) {
    int printed = 0;
    const PrintCapture capture([&](const PreparedReport& report) {
        ++printed;
        EXPECT_EQ(report.pages.size(), 4u);
    });
    PreviewWindow window(samplePages(), "Visualização");
    EXPECT_EQ(window.windowTitle(), "Visualização");
    window.findChild<QPushButton*>("B_Ultima")->click();
    EXPECT_EQ(window.viewer().currentPage(), 4);
    window.findChild<QPushButton*>("B_Imprimir")->click();
    EXPECT_EQ(printed, 1);
}

TEST(Viewer, AFailingPrintReachesTheModuleApplicationsHandler) {
    const PrintCapture capture(
        [](const PreparedReport&) { throw std::runtime_error("Impressora indisponível"); });
    std::vector<std::string> handled;
    ui::Application::instance().setOnException(
        [&](QObject*, const std::exception& error) { handled.push_back(error.what()); });
    PreviewWindow window(samplePages(), "Visualização");
    window.findChild<QPushButton*>("B_Imprimir")->click();
    ui::Application::instance().setOnException({});
    EXPECT_EQ(handled, std::vector<std::string>{"Impressora indisponível"});
}

// Without any printer installed a print is refused in the language of the windows.
TEST(Viewer, APrintWithoutPrintersIsRefusedInTheActiveLanguage) {
    report::setPrinterListHandler([] { return QStringList(); });
    ui::LanguageDispatcher& dispatcher = ui::LanguageDispatcher::instance();
    const PreparedReport pages = samplePages();
    struct Case {
        int language;
        const char* text;
    };
    for (const Case& c : {Case{ui::Portuguese, "Nenhuma impressora está instalada."},
                          Case{ui::Spanish, "No hay ninguna impresora instalada."},
                          Case{ui::English, "No printer is installed."}}) {
        dispatcher.setActiveLanguage(c.language);
        try {
            print(pages);
            ADD_FAILURE() << "printed in language " << c.language;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
    dispatcher.setActiveLanguage(ui::Portuguese);
    report::setPrinterListHandler({});
}

}  // namespace
