// Typing the ICMS credit statement's text form.
#include "bulletin/statement_text_form.h"

#include "bulletin/document_lines.h"
#include "platform/db/format.h"
#include "session/module_format_settings.h"

namespace {

using textprint::TEstilo;

constexpr int kLines = 50;
constexpr int kFirstRowLine = 5;
constexpr int kTotalLine = 37;
constexpr int kFooterDepth = 9;  // the last company line, below the total
constexpr int kLastRowLine = kLines - kFooterDepth - 1;

const char* const kAmount = "###,###,##0.00";

QString amount(double value) {
    return QString::fromStdString(db::FormatFloat(kAmount, value, moduleFormatSettings()));
}

QString plain(double value) {
    return QString::fromStdString(db::FloatToStr(value, moduleFormatSettings()));
}

class StatementForm {
  public:
    StatementForm(textprint::TRDprint& printer, const StatementFormBulletin& bulletin)
        : printer_(printer), bulletin_(bulletin) {}

    void type(const std::vector<bulletin::StatementLine>& lines) {
        printer_.Abrir();
        startPage();
        for (const bulletin::StatementLine& line : lines)
            typeRow(line);
        closePage();
        printer_.Fechar();
    }

  private:
    void startPage() {
        printer_.Imp(3, 9, bulletin_.ano);
        r_ = kFirstRowLine;
    }

    void nextPage() {
        closePage();
        printer_.Novapagina();
        startPage();
    }

    // The total so far and the company lines.
    void closePage() {
        const int r = std::max(r_, kTotalLine);
        printer_.ImpD(r, 208, amount(total_), TEstilo::comp17);
        int year = 0, month = 0, day = 0;
        db::DecodeDate(bulletin_.data, year, month, day);
        printer_.Imp(r + 3, 44, bulletin_.razaoEmpresa);
        printer_.Imp(r + 3, 134,
                     QString::fromStdString(
                         db::FormatDateTime("dd/mm/yyyy", bulletin_.data, moduleFormatSettings())));
        printer_.ImpD(r + 4, 11,
                      QString::fromStdString(
                          db::FormatFloat("000", bulletin_.numero, moduleFormatSettings())),
                      TEstilo::comp17);
        printer_.Imp(r + 4, 15, bulletin_.ano);
        printer_.Imp(r + 4, 23, QString::number(day));
        printer_.Imp(r + 4, 30, QString::number(month));
        printer_.Imp(r + 4, 35, QString::number(year));
        printer_.Imp(r + 5, 44, bulletin_.endereco);
        printer_.Imp(r + 7, 44, bulletin_.cidade);
        printer_.Imp(r + 9, 44, bulletin_.cnae);
        printer_.Imp(r + 9, 66, bulletin_.cgc);
        printer_.Imp(r + 9, 104, bulletin_.inscricaoEstadual);
    }

    void typeRow(const bulletin::StatementLine& line) {
        const QStringList document =
            line.complementary
                ? QStringList{QString()}
                : bulletin::documentLines(QString::fromStdString(line.documentoIcms));
        if (r_ > kFirstRowLine && r_ + document.size() - 1 > kLastRowLine)
            nextPage();
        if (!line.complementary) {
            const QString day = line.dataIcms.isNull()
                                    ? QString()
                                    : QString::fromStdString(db::DateTimeToStr(
                                          line.dataIcms.date().days, moduleFormatSettings()));
            printer_.Imp(r_, 5, day.left(5));
            printer_.Imp(r_, 15, QString::fromStdString(line.especieIcms));
        }
        printer_.Imp(r_, 22, QString::fromStdString(line.serieIcms));
        if (!line.complementary)
            for (qsizetype i = 0; i < document.size(); ++i) {
                if (i > 0 && ++r_ > kLastRowLine)
                    nextPage();
                printer_.ImpD(r_, 39, document[i], TEstilo::comp17);
            }
        printer_.Imp(r_, 41, QString::fromStdString(line.cidadeIcms));
        printer_.Imp(r_, 64, QString::fromStdString(line.uf));
        printer_.ImpD(r_, 91, amount(line.baseCalculo), TEstilo::comp17);
        printer_.Imp(r_, 95, plain(line.aliquotaIcms));
        printer_.ImpD(r_, 120, amount(line.icmsPago), TEstilo::comp17);
        printer_.Imp(
            r_, 126,
            QString::fromStdString(db::FormatFloat("0", line.numeroNfe, moduleFormatSettings())));
        printer_.Imp(r_, 137, "NFF2");
        if (!line.complementary)
            printer_.ImpD(r_, 162, amount(line.valorOperacao.number()), TEstilo::comp17);
        printer_.ImpD(r_, 185, amount(line.icmsIncidente), TEstilo::comp17);
        printer_.ImpD(r_, 208, amount(line.contaGrafica), TEstilo::comp17);
        total_ += line.contaGrafica;
        ++r_;
    }

    textprint::TRDprint& printer_;
    const StatementFormBulletin& bulletin_;
    int r_ = kFirstRowLine;
    double total_ = 0;
};

}  // namespace

void typeStatementForm(textprint::TRDprint& RDprint2, const StatementFormBulletin& bulletin,
                       const std::vector<bulletin::StatementLine>& lines) {
    RDprint2.lines = kLines;
    RDprint2.columns = 215;
    RDprint2.FonteTamanhoPadrao = textprint::TFonteTamanho::S17cpp;
    RDprint2.orientation = textprint::Orientation::Landscape;
    RDprint2.preview = true;
    RDprint2.transliterateAccents = true;
    RDprint2.title = "Gerado por RDprint";
    RDprint2.previewCaption = "Rdprint Preview";
    StatementForm(RDprint2, bulletin).type(lines);
}
