// The bulletin's pre-printed text form: a small bulletin typed item by item against a listing
// written by hand from the form's line and column tables; the page breaks, continuation letters,
// page sums, section III credits and date line of the edge cases; the preview and the print
// queue fed from the same document; the cut to cents and the letters past the form's table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <map>
#include <sstream>

#include "bulletin/bulletin_text_form.h"
#include "bulletin/truncar.h"
#include "platform/report/preview_window.h"
#include "platform/textprint/print_queue.h"
#include "platform/textprint/raw_output.h"
#include "tests/bulletin/text_form_fixture.h"

namespace {

using TextForm = TextFormFixture;

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(TEXT_FORM_FIXTURES_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The golden bulletin: three section I rows (one species named past 12 characters, one lot
// without weight), two section II certificates, two section III rows (a regular farmer of MS
// whose credit is the discounted ICMS, a special-regime farmer of MT whose credit is the whole
// ICMS), one section IV certificate, exits, an observation and a previous balance, on 5 March.
FormBulletin goldenBulletin() {
    FormBulletin bulletin;
    bulletin.day = {2025, 3, 5};
    bulletin.rows = {{kFarmSP, kLongNamedSpecies, 12, 4500, 3480, 12},
                     {kFarmSP, 3, 5, 3100.50, 1052.5, 12},
                     {kFarmSP, 2, 3, 3300, 0, 12},
                     {kFarmMS, 1, 10, 4200, 2950, 12},
                     {kFarmMT, 2, 4, 3300, 980.4, 7}};
    bulletin.sectionII = {{"12345", "SP", 150}, {"67890", "MS", 25.50}};
    bulletin.sectionIV = {{"IV-7781", "MS", 310.25}};
    bulletin.saidaEmPe = 2;
    bulletin.descricaoSaida1 = "MORTE NO CURRAL";
    bulletin.quantidadeSaida1 = 1;
    bulletin.observation = "FORMULARIO DE TESTE";
    bulletin.previousBalance = ora::Value(7);
    return bulletin;
}

using Items = std::vector<std::string>;

// On every line of the print, each item's characters end before the next item's begin.
void expectNoItemOverAnother(const textprint::TextDocument& document) {
    for (const textprint::TextPage& page : document.pages()) {
        std::map<int, std::vector<std::pair<double, double>>> spans;
        for (const textprint::TextItem& item : page.items) {
            const double left = document.itemLeft(item);
            spans[item.line].emplace_back(
                left, left + static_cast<double>(item.text.size()) *
                                 textprint::TextDocument::characterWidth(document.pitchOf(item)));
        }
        for (auto& [line, onLine] : spans) {
            std::sort(onLine.begin(), onLine.end());
            for (std::size_t i = 1; i < onLine.size(); ++i)
                EXPECT_LE(onLine[i - 1].second, onLine[i].first + 1e-9) << "line " << line;
        }
    }
}

}  // namespace

TEST_F(TextForm, GoldenBulletinTypesEveryItemAtItsLineAndColumn) {
    write(goldenBulletin());
    const textprint::TextDocument document = print({2025, 3, 5});
    EXPECT_EQ(document.lines(), 72);
    EXPECT_EQ(document.columns(), 80);
    EXPECT_EQ(document.pitch(), textprint::Pitch::Cpi10);
    EXPECT_EQ(document.orientation(), textprint::Orientation::Portrait);
    EXPECT_EQ(listing(document), fixture("text_form_golden.txt"));
    EXPECT_FALSE(window->ImprimeLetraContinuacao);
    EXPECT_EQ(window->RDprint1.previewCaption, "Rdprint Preview");
    EXPECT_EQ(window->RDprint1.title, "Gerado por RDprint");
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextForm, EdgeCases) {
    const auto sectionI = [](int rows) {
        std::vector<FormRow> made;
        for (int i = 1; i <= rows; ++i)
            made.push_back({kFarmSP, 1, i, 1000, 100.0 * i, 12});
        return made;
    };
    const auto certificates = [](int count) {
        std::vector<FormCertificate> made;
        for (int i = 1; i <= count; ++i)
            made.push_back({"C" + std::to_string(i), "MG", 10.0 * i});
        return made;
    };
    struct Case {
        const char* name;
        FormBulletin bulletin;
        std::function<void(const std::string& listing)> check;
    };
    std::vector<Case> cases;

    FormBulletin sixteen;
    sixteen.day = {2025, 3, 10};
    sixteen.number = 210;
    sixteen.rows = sectionI(16);
    cases.push_back({"16 section I rows fill lines 29 to 44 of one page without letters", sixteen,
                     [&](const std::string& typed) {
                         EXPECT_EQ(typed.find("== page 3"), std::string::npos);
                         EXPECT_EQ(itemsOn(typed, 1, 3), (Items{"70 L 10|210", "75 L 10|2025"}));
                         EXPECT_EQ(itemsOn(typed, 1, 28), Items{});
                         EXPECT_EQ(itemsOn(typed, 1, 29).at(1), "18 R 10|1");
                         EXPECT_EQ(itemsOn(typed, 1, 44).at(1), "18 R 10|16");
                         EXPECT_EQ(itemsOn(typed, 1, 45), Items{});
                         EXPECT_EQ(itemsOn(typed, 1, 47).at(0), "18 R 10|136");
                     }});

    FormBulletin seventeen;
    seventeen.day = {2025, 3, 11};
    seventeen.number = 220;
    seventeen.rows = sectionI(17);
    cases.push_back(
        {"17 section I rows go on to a page B with sums of its own", seventeen,
         [&](const std::string& typed) {
             EXPECT_NE(typed.find("== page 3"), std::string::npos);
             EXPECT_EQ(typed.find("== page 4"), std::string::npos);
             EXPECT_EQ(itemsOn(typed, 1, 3), (Items{"70 L 10|220", "73 L 10|A", "75 L 10|2025"}));
             EXPECT_EQ(itemsOn(typed, 2, 3), (Items{"70 L 10|220", "73 L 10|B", "75 L 10|2025"}));
             EXPECT_EQ(itemsOn(typed, 3, 3), Items{});
             EXPECT_EQ(itemsOn(typed, 2, 29),
                       (Items{"07 L 17|BOI", "18 R 10|17", "28 R 10|1.000,00", "40 R 10|17.000,00",
                              "52 R 10|1.700,0", "75 R 10|2.040,00"}));
             EXPECT_EQ(itemsOn(typed, 2, 30), Items{});
             for (int line = 53; line <= 68; ++line) {
                 EXPECT_EQ(itemsOn(typed, 2, line), Items{}) << line;
             }
             EXPECT_EQ(itemsOn(typed, 2, 47), (Items{"18 R 10|17", "40 R 10|17.000,00",
                                                     "52 R 10|1.700,0", "75 R 10|2.040,00"}));
             EXPECT_EQ(itemsOn(typed, 2, 70),
                       (Items{"18 R 10|0", "40 R 10|0,00", "52 R 10|0,0", "75 R 10|0,00"}));
         }});

    FormBulletin tenAndTen;
    tenAndTen.day = {2025, 3, 12};
    tenAndTen.number = 230;
    tenAndTen.rows = sectionI(10);
    tenAndTen.sectionII = certificates(10);
    cases.push_back(
        {"10 rows and 10 certificates: 10 rows and 6 certificates, then 4", tenAndTen,
         [&](const std::string& typed) {
             EXPECT_EQ(itemsOn(typed, 1, 38).at(1), "18 R 10|10");
             EXPECT_EQ(itemsOn(typed, 1, 39), (Items{"56 L 10|C1", "64 L 10|MG", "75 R 10|10,00"}));
             EXPECT_EQ(itemsOn(typed, 1, 44).at(0), "56 L 10|C6");
             EXPECT_EQ(itemsOn(typed, 2, 29).at(0), "56 L 10|C7");
             EXPECT_EQ(itemsOn(typed, 2, 32).at(0), "56 L 10|C10");
             EXPECT_EQ(itemsOn(typed, 2, 33), Items{});
             // 70 + 80 + 90 + 100 of the certificates on page 2 only.
             EXPECT_EQ(itemsOn(typed, 2, 47),
                       (Items{"18 R 10|0", "40 R 10|0,00", "52 R 10|0,0", "75 R 10|340,00"}));
         }});

    FormBulletin creditOnPageTwo;
    creditOnPageTwo.day = {2025, 3, 13};
    creditOnPageTwo.number = 240;
    for (int i = 0; i < 16; ++i)
        creditOnPageTwo.rows.push_back({kFarmBA, 1, 1, 1000, 0, 12});
    creditOnPageTwo.sectionIV = {{"IV-1", "BA", 1.25}, {"IV-2", "BA", 5}};
    cases.push_back({"the credit sum of sections III and IV on page 2 counts page 2 only",
                     creditOnPageTwo, [&](const std::string& typed) {
                         EXPECT_EQ(itemsOn(typed, 1, 70).at(3), "75 R 10|1.920,00");
                         EXPECT_EQ(itemsOn(typed, 2, 53), (Items{"56 L 10|IV-1", "75 R 10|1,25"}));
                         EXPECT_EQ(itemsOn(typed, 2, 70).at(3), "75 R 10|6,25");
                     }});

    FormBulletin fallbacks;
    fallbacks.day = {2025, 3, 14};
    fallbacks.number = 250;
    fallbacks.rows = {
        {kFarmBA, 1, 10, 1000, 0, 12}, {kFarmMT, 1, 10, 1000, 0, 12}, {kFarmMS, 1, 0, 500, 0, 12}};
    cases.push_back({"section III credits: no credit row, special regime and no heads", fallbacks,
                     [&](const std::string& typed) {
                         // BA has no purchase schedule: the item's value is taxed alone and its own
                         // credit of 12% stays.
                         EXPECT_EQ(itemsOn(typed, 1, 53),
                                   (Items{"07 L 17|BOI", "18 R 10|10", "28 R 10|1.000,00",
                                          "40 R 10|10.000,00", "75 R 10|1.200,00"}));
                         // Special regime: the whole ICMS of 1.200,00, below 12% of 11.200,00.
                         EXPECT_EQ(itemsOn(typed, 1, 54),
                                   (Items{"07 L 17|BOI", "18 R 10|10", "28 R 10|1.120,00",
                                          "40 R 10|11.200,00", "75 R 10|1.200,00"}));
                         // No heads: no quantity nor unit value, but the taxed value 500 + 60 and
                         // the credit 60 less MS's 5%.
                         EXPECT_EQ(itemsOn(typed, 1, 55),
                                   (Items{"07 L 17|BOI", "40 R 10|560,00", "75 R 10|57,00"}));
                         EXPECT_EQ(itemsOn(typed, 1, 70),
                                   (Items{"18 R 10|20", "40 R 10|21.760,00", "52 R 10|0,0",
                                          "75 R 10|2.457,00"}));
                     }});

    FormBulletin empty;
    empty.day = {2025, 3, 17};
    empty.number = 400;
    cases.push_back({"an empty bulletin prints the header with zero sums, then the movement", empty,
                     [&](const std::string& typed) {
                         EXPECT_EQ(typed.find("== page 3"), std::string::npos);
                         for (int line = 29; line <= 68; ++line) {
                             if (line != 47) {
                                 EXPECT_EQ(itemsOn(typed, 1, line), Items{}) << line;
                             }
                         }
                         EXPECT_EQ(itemsOn(typed, 1, 47), (Items{"18 R 10|0", "40 R 10|0,00",
                                                                 "52 R 10|0,0", "75 R 10|0,00"}));
                         EXPECT_EQ(itemsOn(typed, 2, 5), Items{});
                         EXPECT_EQ(itemsOn(typed, 2, 7), Items{"61 R 10|000"});
                         EXPECT_EQ(itemsOn(typed, 2, 27), Items{"72 R 10|000"});
                         EXPECT_EQ(itemsOn(typed, 2, 57),
                                   (Items{"17 L 10|17", "22 L 10|MARCO", "34 L 10|2025"}));
                     }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.bulletin);
        c.check(listing(print(c.bulletin.day)));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextForm, CertificatesNeverPrintOverTheNextItemOfTheirLine) {
    // Section II's column holds 8 characters before the UF at 64, section IV's as many as end a
    // blank column before the credit: a longer number prints compressed, ending there. Section
    // II's credit ends at 75 and holds 10 characters after the UF (999.999,99); a credit of
    // 1.000.000,00 or more prints compressed, ending there too.
    FormBulletin bulletin;
    bulletin.day = {2025, 3, 18};
    bulletin.number = 260;
    bulletin.sectionII = {{"CR1/2025", "SP", 1250.40},
                          {"CR24/2025", "SP", 1250.40},
                          {"CR2024/000123/SP", "SP", 10},
                          {"CR3/2025", "MS", 999999.99},
                          {"CR4/2025", "MS", 1250000}};
    bulletin.sectionIV = {{"CG24/2025", "MS", 3380.15}, {"CG24/2025-000001", "MS", 125000}};
    write(bulletin);
    const textprint::TextDocument document = print(bulletin.day);
    const std::string typed = listing(document);
    EXPECT_EQ(itemsOn(typed, 1, 29), (Items{"56 L 10|CR1/2025", "64 L 10|SP", "75 R 10|1.250,40"}));
    EXPECT_EQ(itemsOn(typed, 1, 30),
              (Items{"63 R 17|CR24/2025", "64 L 10|SP", "75 R 10|1.250,40"}));
    EXPECT_EQ(itemsOn(typed, 1, 31),
              (Items{"63 R 17|CR2024/000123/SP", "64 L 10|SP", "75 R 10|10,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 32),
              (Items{"56 L 10|CR3/2025", "64 L 10|MS", "75 R 10|999.999,99"}));
    EXPECT_EQ(itemsOn(typed, 1, 33),
              (Items{"56 L 10|CR4/2025", "64 L 10|MS", "75 R 17|1.250.000,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 53), (Items{"56 L 10|CG24/2025", "75 R 10|3.380,15"}));
    EXPECT_EQ(itemsOn(typed, 1, 54), (Items{"64 R 17|CG24/2025-000001", "75 R 10|125.000,00"}));
    expectNoItemOverAnother(document);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextForm, SectionAmountsNeverPrintOverTheItemBeforeThem) {
    // A unit value holds 10 characters after the heads at 18 (999.999,99), a row's value 12 after
    // the unit value at 28 (9.999.999,99): a longer one prints compressed, ending at its column.
    // From SP, 1 BOI at 1.250.000 crediting 12 %, 150.000, and 2.500 BOI at 4.500, 11.250.000,
    // crediting 1.350.000; from MS the same 2.500 BOI: 11.250.000 + 1.350.000 = 12.600.000, 5.040
    // a head, crediting 1.350.000 less MS's 5 % = 1.282.500 (below 12 % of 12.600.000, 1.512.000).
    FormBulletin bulletin;
    bulletin.day = {2025, 3, 19};
    bulletin.number = 270;
    bulletin.rows = {{kFarmSP, 1, 1, 1250000, 500, 12},
                     {kFarmSP, 1, 2500, 4500, 750000, 12},
                     {kFarmMS, 1, 2500, 4500, 750000, 12}};
    write(bulletin);
    const textprint::TextDocument document = print(bulletin.day);
    const std::string typed = listing(document);
    EXPECT_EQ(itemsOn(typed, 1, 29),
              (Items{"07 L 17|BOI", "18 R 10|1", "28 R 17|1.250.000,00", "40 R 10|1.250.000,00",
                     "52 R 10|500,0", "75 R 10|150.000,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 30),
              (Items{"07 L 17|BOI", "18 R 10|2500", "28 R 10|4.500,00", "40 R 17|11.250.000,00",
                     "52 R 10|750.000,0", "75 R 10|1.350.000,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 47), (Items{"18 R 10|2501", "40 R 10|12.500.000,00",
                                            "52 R 10|750.500,0", "75 R 10|1.500.000,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 53),
              (Items{"07 L 17|BOI", "18 R 10|2500", "28 R 10|5.040,00", "40 R 17|12.600.000,00",
                     "52 R 10|750.000,0", "75 R 10|1.282.500,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 70), (Items{"18 R 10|2500", "40 R 10|12.600.000,00",
                                            "52 R 10|750.000,0", "75 R 10|1.282.500,00"}));
    expectNoItemOverAnother(document);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextForm, AOnePageBulletinAfterAMultiPageOneHasNoLetter) {
    FormBulletin long_;
    long_.day = {2025, 3, 11};
    for (int i = 0; i < 17; ++i)
        long_.rows.push_back({kFarmSP, 1, 1, 1000, 0, 12});
    FormBulletin short_;
    short_.day = {2025, 3, 12};
    short_.number = 300;
    short_.rows = {{kFarmSP, 1, 1, 1000, 0, 12}};
    write(long_);
    write(short_);
    EXPECT_EQ(itemsOn(listing(print(long_.day)), 2, 3),
              (Items{"70 L 10|200", "73 L 10|B", "75 L 10|2025"}));
    EXPECT_TRUE(window->ImprimeLetraContinuacao);
    const std::string typed = listing(print(short_.day));
    EXPECT_EQ(itemsOn(typed, 1, 3), (Items{"70 L 10|300", "75 L 10|2025"}));
    EXPECT_FALSE(window->ImprimeLetraContinuacao);
}

TEST_F(TextForm, TheHeaderMarkGoesToColumn48ForAnotherCompanyThanTheSessions) {
    write(goldenBulletin());
    connect("OPERADOR", 2);
    openWindow({2025, 3, 5});
    robot.click(window.get(), "CheckBox1");
    robot.choose(window.get(), "DBLookupComboBox1", "( 01) FRIGORÍFICO ZELNA LTDA");
    robot.click(window.get(), "B_Localiza");
    const std::string typed = listing(print({2025, 3, 5}));
    EXPECT_EQ(itemsOn(typed, 1, 15),
              (Items{"48 L 10|X", "67 L 10|05", "71 L 10|03", "74 L 10|2025"}));
    EXPECT_EQ(itemsOn(typed, 1, 7).at(0), "08 L 10|FRIGORIFICO ZELNA LTDA");
}

TEST_F(TextForm, ADatabaseErrorStopsThePrintBeforeThePreview) {
    write(goldenBulletin());
    exec("DROP TABLE ZELNA_PEC.PAUTA_COMPRA_GADO");
    EXPECT_THROW(print({2025, 3, 5}), std::runtime_error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ORA-00942"), std::string::npos) << errors[0];
}

// The print queue's jobs.
class RecordingQueue : public textprint::PrintQueue {
  public:
    RecordingQueue() { textprint::setPrintQueue(this); }
    ~RecordingQueue() override { textprint::setPrintQueue(nullptr); }
    void submit(const QString& jobName, const QByteArray& data) override {
        jobs.emplace_back(jobName, data);
    }
    std::vector<std::pair<QString, QByteArray>> jobs;
};

TEST_F(TextForm, ThePreviewAndThePrintQueueGetTheSameBytes) {
    write(goldenBulletin());
    RecordingQueue queue;
    const textprint::TextDocument document = print({2025, 3, 5});

    // The preview window as the user sees it: its print button queues the document raw.
    int previews = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<report::PreviewWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        ++previews;
        EXPECT_EQ(preview->windowTitle(), "Rdprint Preview");
        EXPECT_EQ(preview->viewer().report().pages.size(), 2u);
        // ZELNA_REPORT_SAMPLES names a folder that keeps a picture of the preview, for docs/.
        if (const QString keep = qEnvironmentVariable("ZELNA_REPORT_SAMPLES"); !keep.isEmpty()) {
            preview->resize(1000, 1300);
            preview->grab().save(keep + "/bulletin_text_form_preview.png");
        }
        preview->findChild<QPushButton*>("B_Imprimir")->click();
        preview->accept();
    });
    robot.click(window.get(), "B_ImprimeBoletim");
    EXPECT_EQ(previews, 1);

    // Without the preview the document goes to the queue directly.
    window->RDprint1.preview = false;
    robot.click(window.get(), "B_ImprimeBoletim");

    ASSERT_EQ(queue.jobs.size(), 2u);
    EXPECT_EQ(queue.jobs[0].first, "Gerado por RDprint");
    EXPECT_EQ(queue.jobs[1].first, "Gerado por RDprint");
    EXPECT_EQ(queue.jobs[0].second, textprint::rawPrinterData(document));
    EXPECT_EQ(queue.jobs[1].second, queue.jobs[0].second);
    EXPECT_TRUE(errors.empty());
}

TEST(Truncar, CutsToWholeCentsTowardsZeroKeepingACentStoredAHairLow) {
    const struct {
        double value, cut;
    } cases[] = {
        {0.999999, 0.99},       {2.3499999999, 2.35}, {12.349, 12.34},          {-3.456, -3.45},
        {2.35, 2.35},           {0.1 + 0.2, 0.3},     {1e15 + 0.5, 1e15 + 0.5}, {0, 0},
        {-2.3499999999, -2.35}, {6022.25, 6022.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Truncar(c.value), c.cut) << c.value;
}

TEST(ContinuationLetters, RunFromAToOAndGoOnInTheSameSequence) {
    EXPECT_EQ(continuationLetter(1), "A");
    EXPECT_EQ(continuationLetter(15), "O");
    EXPECT_EQ(continuationLetter(16), "P");
    EXPECT_EQ(continuationLetter(26), "Z");
    EXPECT_EQ(continuationLetter(27), "AA");
    EXPECT_EQ(continuationLetter(28), "AB");
}
