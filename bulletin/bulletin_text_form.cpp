// Typing the bulletin's pre-printed text form, and its registration with the bulletin window.
//
// The form is 72 lines by 80 columns at 10 characters per inch. Each page carries the header,
// the half of sections I (rows) and II (certificates) on lines 29 to 44 with its sums on line 47,
// and the half of sections III and IV on lines 53 to 68 with its sums on line 70. Each half takes
// 16 rows a page, its section's rows first, then its certificates; the rows go on from page to
// page in the order of their queries. The movement page follows the last page of sections.
#include "bulletin/bulletin_text_form.h"

#include <algorithm>
#include <array>
#include <vector>

#include "bulletin/bulletin_registry.h"
#include "bulletin/module_query.h"
#include "bulletin/slaughter_scope.h"
#include "bulletin/truncar.h"
#include "bulletin/u_boletim_abate.h"
#include "bulletin/u_boletim_abate_detalhe.h"
#include "bulletin_figures/section_items.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "session/module_format_settings.h"
#include "session/nome_do_mes.h"
#include "session/u_zelna.h"

namespace {

using textprint::TEstilo;

constexpr int kLinesPerHalf = 16;
// A half's n-th row of a page (from 1) prints on this line + n.
constexpr int kFirstHalfLine = 28;
constexpr int kSecondHalfLine = 52;
constexpr int kFirstSumsLine = 47;
constexpr int kSecondSumsLine = 70;

const char* const kAmount = "###,##0.00";
const char* const kWeight = "###,##0.0";
const char* const kCount = "0";
const char* const kSumAmount = "###,###,##0.00";
const char* const kSumWeight = "###,###,##0.0";
const char* const kMovementCount = "000";

// The continuation letters of the paper form's 15 pages.
constexpr std::array<const char*, 15> LetrasContinuacao{"A", "B", "C", "D", "E", "F", "G", "H",
                                                        "I", "J", "K", "L", "M", "N", "O"};

QString formatted(const char* format, double value) {
    return QString::fromStdString(db::FormatFloat(format, value, moduleFormatSettings()));
}

double number(const db::TDataSet& dataSet, const char* field) {
    return dataSet.FieldByName(field).AsFloat();  // null counts 0
}

QString text(const db::TDataSet& dataSet, const char* field) {
    return QString::fromStdString(dataSet.FieldByName(field).AsString());  // null prints empty
}

int pagesFor(int rows) {
    return (rows + kLinesPerHalf - 1) / kLinesPerHalf;
}

// One print of the form: its counters, page sums and section III credit are this print's own.
class BulletinForm {
  public:
    explicit BulletinForm(TF_BoletimAbate& window)
        : window_(window),
          detail_(bulletinDetailOf(window)),
          RDprint1(window.RDprint1),
          scope_(slaughterScopeOf(window)),
          company_(companyRecordOf(window, scope_.company)),
          ownCompany_(scope_.company == ora::Value(static_cast<double>(EmpresaAtual()))) {}

    void print();

  private:
    void ImprimeCabecalho();
    void ImprimeItemMesmaUF(int line);
    void ImprimeCertificadoII(int line);
    void ImprimeItemOutrasUF(int line);
    void ImprimeCertificadoIV(int line);
    void ImprimeSomas();
    void ImprimeMovimentacao();

    // Prints the rows of `rows` and then of `certificates` that still fit the half of the page,
    // going on from where the previous page stopped.
    void fillHalf(int& used, int firstLine, db::TDataSet& rows, void (BulletinForm::*printRow)(int),
                  db::TDataSet& certificates, void (BulletinForm::*printCertificate)(int));
    // The company's column of Q_Empresa, read without moving the lookup.
    QString companyText(const char* field) const;
    // The index of a source query's current row among its rows.
    static std::size_t rowIndex(const db::TDataSet& rows) {
        return static_cast<std::size_t>(rows.RecNo() - 1);
    }
    // Right alignment against the column, in the default font.
    void right(int line, int column, const QString& value) {
        RDprint1.ImpD(line, column, value, TEstilo::normal);
    }
    // Right alignment against the column of an item whose place begins after column
    // `previousEnd`, where the line's item before it ends: one too long for that place prints
    // compressed, ending at the column too, so that it never prints over that item.
    void rightAfter(int line, int column, const QString& value, int previousEnd) {
        if (column + 1 - value.size() > previousEnd)
            right(line, column, value);
        else
            RDprint1.ImpD(line, column, value, TEstilo::comp17);
    }
    // A certificate's number at column 56 when it ends before `nextColumn`, where the line's next
    // item starts; a longer number prints compressed, ending right before that column, so that
    // no character of the line prints over another.
    void certificateNumber(int line, const QString& number, int nextColumn) {
        if (56 + number.size() <= nextColumn)
            RDprint1.ImpF(line, 56, number, TEstilo::normal);
        else
            RDprint1.ImpD(line, nextColumn - 1, number, TEstilo::comp17);
    }

    TF_BoletimAbate& window_;
    TF_BoletimAbateDetalhe& detail_;
    textprint::TRDprint& RDprint1;
    const SlaughterScope scope_;
    const int company_;      // the bulletin's company among the window's companies
    const bool ownCompany_;  // the bulletin's company is the session's

    int Qtde_Imprimir = 0;
    int ImpressaoAtual = 0;
    int LinhasMesmaUF = 0, LinhasOutrasUF = 0;
    double TotCabMesma1 = 0, TotVlrMesma1 = 0, TotKgMesma1 = 0, TotVlrMesma2 = 0;
    double TotCabOutras3 = 0, TotVlrOutras3 = 0, TotKgOutras3 = 0, TotVlrOutras4 = 0;
    double VrCredOutrasLiq = 0, VrCredOutras = 0;
    std::vector<bulletin::SectionItem> itemsI_;    // of the section I rows
    std::vector<bulletin::SectionItem> itemsIII_;  // of the section III rows
};

void BulletinForm::print() {
    window_.ImprimeLetraContinuacao = false;
    db::TQuery& sectionI = window_.Q_MesmaUF;
    db::TQuery& sectionIII = window_.Q_OutrasUF;
    db::TQuery& sectionII = detail_.Q_CertificadoII;
    db::TQuery& sectionIV = detail_.Q_CertificadoIV;
    reopenSlaughterSources(window_, scope_);
    const bulletin::Slaughter slaughter{scope_.type, scope_.company.number()};
    itemsI_ = bulletin::mesmaUFItems(bulletin::runOnSharedConnection, bulletin::rowsOf(sectionI),
                                     slaughter);
    itemsIII_ = bulletin::outrasUFItems(bulletin::runOnSharedConnection,
                                        bulletin::rowsOf(sectionIII), slaughter, window_.UF_NFP);
    detail_.reopenCertificates(scope_.bulletin);
    const int Qtde_Boletins_MesmaUF = pagesFor(sectionI.RecordCount() + sectionII.RecordCount());
    const int Qtde_Boletins_OutrasUF = pagesFor(sectionIII.RecordCount() + sectionIV.RecordCount());
    Qtde_Imprimir = std::max({Qtde_Boletins_MesmaUF, Qtde_Boletins_OutrasUF, 1});
    window_.ImprimeLetraContinuacao = Qtde_Imprimir > 1;

    for (db::TQuery* source : {&sectionI, &sectionII, &sectionIII, &sectionIV})
        source->First();
    RDprint1.lines = 72;
    RDprint1.columns = 80;
    RDprint1.FonteTamanhoPadrao = textprint::TFonteTamanho::S10cpp;
    RDprint1.orientation = textprint::Orientation::Portrait;
    RDprint1.Abrir();
    for (int page = 1; page <= Qtde_Imprimir; ++page) {
        if (page > 1)
            RDprint1.Novapagina();
        ImpressaoAtual = page;
        ImprimeCabecalho();
        LinhasMesmaUF = LinhasOutrasUF = 0;
        fillHalf(LinhasMesmaUF, kFirstHalfLine, sectionI, &BulletinForm::ImprimeItemMesmaUF,
                 sectionII, &BulletinForm::ImprimeCertificadoII);
        fillHalf(LinhasOutrasUF, kSecondHalfLine, sectionIII, &BulletinForm::ImprimeItemOutrasUF,
                 sectionIV, &BulletinForm::ImprimeCertificadoIV);
        ImprimeSomas();
        TotCabMesma1 = TotVlrMesma1 = TotKgMesma1 = TotVlrMesma2 = 0;
        TotCabOutras3 = TotVlrOutras3 = TotKgOutras3 = TotVlrOutras4 = 0;
    }
    ImprimeMovimentacao();
    RDprint1.Fechar();
}

void BulletinForm::fillHalf(int& used, int firstLine, db::TDataSet& rows,
                            void (BulletinForm::*printRow)(int), db::TDataSet& certificates,
                            void (BulletinForm::*printCertificate)(int)) {
    for (; used < kLinesPerHalf && !rows.Eof(); rows.Next())
        (this->*printRow)(firstLine + ++used);
    for (; used < kLinesPerHalf && !certificates.Eof(); certificates.Next())
        (this->*printCertificate)(firstLine + ++used);
}

QString BulletinForm::companyText(const char* field) const {
    return QString::fromStdString(window_.Q_Empresa.FieldByName(field).DisplayTextAt(company_));
}

// Header items, all in the default font. The company is the bulletin's own, whatever the lookup
// shows now, so that the header and the rows below it are of one company.
//   line  3: 70 NUMERO "000", 73 the page's continuation letter, 75 ANO
//   line  7:  8 RAZAO_EMPRESA, 61 INSCRICAO_ESTADUAL
//   line  9:  8 ENDERECO, 61 CGC
//   line 11: 32 CIDADE " - " UF, 61 CNAE
//   line 13: 52 the bulletin's species group
//   line 15: "X" at 31 when the company is the session's or at 48 for another, 67 day, 71 month,
//            74 year of the bulletin's date
//   line 19: PORTARIA_CAT right against 28, ANO_PORTARIA_CAT at 31
void BulletinForm::ImprimeCabecalho() {
    const db::TQuery& bulletin = window_.MainTable;
    RDprint1.Imp(3, 70, formatted(kMovementCount, number(bulletin, "NUMERO")));
    if (window_.ImprimeLetraContinuacao)
        RDprint1.Imp(3, 73, continuationLetter(ImpressaoAtual));
    RDprint1.Imp(3, 75, text(bulletin, "ANO"));
    RDprint1.Imp(7, 8, companyText("RAZAO_EMPRESA"));
    RDprint1.Imp(7, 61, companyText("INSCRICAO_ESTADUAL"));
    RDprint1.Imp(9, 8, companyText("ENDERECO"));
    RDprint1.Imp(9, 61, companyText("CGC"));
    RDprint1.Imp(11, 32, companyText("CIDADE").trimmed() + " - " + companyText("UF"));
    RDprint1.Imp(11, 61, companyText("CNAE"));
    RDprint1.Imp(13, 52, text(bulletin, "DESCRICAO_GRUPO_ESPECIE"));
    RDprint1.Imp(15, ownCompany_ ? 31 : 48, "X");
    const db::FormatSettings& settings = moduleFormatSettings();
    const QString date = QString::fromStdString(db::FormatDateTime(
        settings.ShortDateFormat, bulletin.FieldByName("DATA").AsDateTime(), settings));
    RDprint1.Imp(15, 67, date.mid(0, 2));
    RDprint1.Imp(15, 71, date.mid(3, 2));
    RDprint1.Imp(15, 74, date.mid(6, 4));
    RDprint1.ImpD(19, 28, companyText("PORTARIA_CAT"), TEstilo::normal);
    RDprint1.Imp(19, 31, companyText("ANO_PORTARIA_CAT"));
}

// Section I: 7 ESPECIE (compressed, 12 characters), right against 18 QUANTIDADE, 28
// VALOR_UNITARIO (up to 999.999,99), 40 VALOR_TOTAL (up to 9.999.999,99; a longer one of
// either compressed, ending there), 52 the item's part of its species' PESO and 75 VALOR_CREDITO,
// of the part of the item the bulletin covers; a zero quantity, unit value or weight is left out.
void BulletinForm::ImprimeItemMesmaUF(int line) {
    const db::TQuery& row = window_.Q_MesmaUF;
    const bulletin::SectionItem& item = itemsI_.at(rowIndex(row));
    const QString especie = text(row, "ESPECIE").left(12);
    if (!especie.isEmpty())
        RDprint1.ImpF(line, 7, especie, TEstilo::comp17);
    if (item.heads != 0)
        right(line, 18, formatted(kCount, item.heads));
    if (const double unitario = number(row, "VALOR_UNITARIO"); unitario != 0)
        rightAfter(line, 28, formatted(kAmount, unitario), 18);
    rightAfter(line, 40, formatted(kAmount, item.value), 28);
    if (item.weight != 0)
        right(line, 52, formatted(kWeight, item.weight));
    right(line, 75, formatted(kAmount, item.credit));
    TotCabMesma1 += item.heads;
    TotVlrMesma1 += item.value;
    TotKgMesma1 += item.weight;
    TotVlrMesma2 += item.credit;
}

// Section II: 56 NUMERO_CERTIFICADO (up to 8 characters; a longer one compressed, ending at 63),
// 64 UF, right against 75 VALOR_CREDITO (up to 999.999,99 after a two-letter UF; a longer one
// compressed, ending there).
void BulletinForm::ImprimeCertificadoII(int line) {
    const db::TQuery& certificate = detail_.Q_CertificadoII;
    const QString uf = text(certificate, "UF");
    const QString credit = formatted(kAmount, number(certificate, "VALOR_CREDITO"));
    certificateNumber(line, text(certificate, "NUMERO_CERTIFICADO"), 64);
    RDprint1.ImpF(line, 64, uf, TEstilo::normal);
    rightAfter(line, 75, credit, 63 + static_cast<int>(uf.size()));
    TotVlrMesma2 += number(certificate, "VALOR_CREDITO");
}

// Section III: as section I, with the taxed value VrCredOutrasLiq (the item's value and its part
// of the ICMS its invoice carries) in place of VALOR_TOTAL, its share per head as the unit value,
// and the credit VrCredOutras.
void BulletinForm::ImprimeItemOutrasUF(int line) {
    const db::TQuery& row = window_.Q_OutrasUF;
    const bulletin::SectionItem& item = itemsIII_.at(rowIndex(row));
    VrCredOutrasLiq = item.value;
    VrCredOutras = item.credit;
    const QString especie = text(row, "ESPECIE").left(12);
    if (!especie.isEmpty())
        RDprint1.ImpF(line, 7, especie, TEstilo::comp17);
    const double quantidade = item.heads;
    if (quantidade != 0)
        right(line, 18, formatted(kCount, quantidade));
    if (quantidade > 0)
        rightAfter(line, 28, formatted(kAmount, VrCredOutrasLiq / quantidade), 18);
    rightAfter(line, 40, formatted(kAmount, VrCredOutrasLiq), 28);
    if (item.weight != 0)
        right(line, 52, formatted(kWeight, item.weight));
    right(line, 75, formatted(kAmount, VrCredOutras));
    TotCabOutras3 += quantidade;
    TotVlrOutras3 += VrCredOutrasLiq;
    TotKgOutras3 += item.weight;
    TotVlrOutras4 += VrCredOutras;
}

// Section IV: 56 NUMERO_CERTIFICADO, leaving a blank column before the credit (a longer one
// compressed, ending there), right against 75 VALOR_CREDITO.
void BulletinForm::ImprimeCertificadoIV(int line) {
    const db::TQuery& certificate = detail_.Q_CertificadoIV;
    const QString credit = formatted(kAmount, number(certificate, "VALOR_CREDITO"));
    certificateNumber(line, text(certificate, "NUMERO_CERTIFICADO"),
                      75 - static_cast<int>(credit.size()));
    right(line, 75, credit);
    TotVlrOutras4 += number(certificate, "VALOR_CREDITO");
}

// The page's sums, right against 18 (heads), 40 (value), 52 (weight) and 75 (credit); only the
// credit of sections III and IV is cut to cents, the others are rounded by their format.
void BulletinForm::ImprimeSomas() {
    right(kFirstSumsLine, 18, formatted(kCount, TotCabMesma1));
    right(kFirstSumsLine, 40, formatted(kSumAmount, TotVlrMesma1));
    right(kFirstSumsLine, 52, formatted(kSumWeight, TotKgMesma1));
    right(kFirstSumsLine, 75, formatted(kSumAmount, TotVlrMesma2));
    right(kSecondSumsLine, 18, formatted(kCount, TotCabOutras3));
    right(kSecondSumsLine, 40, formatted(kSumAmount, TotVlrOutras3));
    right(kSecondSumsLine, 52, formatted(kSumWeight, TotKgOutras3));
    right(kSecondSumsLine, 75, formatted(kSumAmount, Truncar(TotVlrOutras4)));
}

// The movement page, every count "000", right-aligned unless told:
//   line  5: the previous bulletin's NUMERO at 22 (left) and its balance A against 72, when the
//            balance is not null
//   lines 7, 9, 12 against 61: heads from this state, from others, B
//   line 14 against 73: C = B + A
//   lines 16, 18 against 62: the day's slaughter (sections I and III), exits on foot
//   lines 20, 21: the other exits' descriptions at 20 (left) and counts against 62
//   line 25 against 62: D = slaughter + every exit; line 27 against 72: E = C - D
//   line 57: the day without leading zero at 17, the month's name in capitals at 22 and the
//            year at 34, all left
void BulletinForm::ImprimeMovimentacao() {
    RDprint1.Novapagina();
    detail_.reopenPreviousBulletin(scope_);
    detail_.reopenEntries(scope_);
    const db::TQuery& previous = detail_.Q_BoletimAnterior;
    const db::TQuery& entries = detail_.Q_Entradas;
    const db::TQuery& bulletin = window_.MainTable;
    const auto count = [](double value) { return formatted(kMovementCount, value); };

    const double A = number(previous, "SALDO_PROXIMO_BOLETIM");
    if (!previous.FieldByName("SALDO_PROXIMO_BOLETIM").IsNull()) {
        RDprint1.Imp(5, 22, count(number(previous, "NUMERO")));
        right(5, 72, count(A));
    }
    const double B = number(entries, "QTDE_TOTAL");
    right(7, 61, count(number(entries, "QTDE_DENTRO")));
    right(9, 61, count(number(entries, "QTDE_FORA")));
    right(12, 61, count(B));
    const double C = B + A;
    right(14, 73, count(C));
    double slaughtered = 0;
    for (const std::vector<bulletin::SectionItem>* items : {&itemsI_, &itemsIII_})
        for (const bulletin::SectionItem& item : *items)
            slaughtered += item.heads;
    right(16, 62, count(slaughtered));
    right(18, 62, count(number(bulletin, "QTDE_SAIDA_EMPE")));
    RDprint1.ImpF(20, 20, text(bulletin, "DESCRICAO_SAIDA1"), TEstilo::normal);
    right(20, 62, count(number(bulletin, "QUANTIDADE_SAIDA1")));
    RDprint1.ImpF(21, 20, text(bulletin, "DESCRICAO_SAIDA2"), TEstilo::normal);
    right(21, 62, count(number(bulletin, "QUANTIDADE_SAIDA2")));
    const double D = slaughtered + number(bulletin, "QTDE_SAIDA_EMPE") +
                     number(bulletin, "QUANTIDADE_SAIDA1") + number(bulletin, "QUANTIDADE_SAIDA2");
    right(25, 62, count(D));
    right(27, 72, count(C - D));

    int year = 0, month = 0, day = 0;
    db::DecodeDate(bulletin.FieldByName("DATA").AsDateTime(), year, month, day);
    RDprint1.Imp(57, 17, QString::number(day));
    RDprint1.ImpF(57, 22,
                  QString::fromStdString(NomeDoMes(static_cast<unsigned char>(month))).toUpper(),
                  TEstilo::normal);
    RDprint1.ImpF(57, 34, QString::number(year), TEstilo::normal);
}

// Fills the bulletin window's registration point when the module loads.
const bool registered = (setBulletinTextFormPrint(printBulletinForm), true);

}  // namespace

void printBulletinForm(TF_BoletimAbate& window) {
    BulletinForm(window).print();
}

// The paper form's table ends at "O"; a bulletin of more pages goes on in the same sequence,
// "P" to "Z" and then "AA", "AB" and so on, so that every page of the print is told apart.
QString continuationLetter(int page) {
    if (page >= 1 && page <= static_cast<int>(LetrasContinuacao.size()))
        return LetrasContinuacao[static_cast<std::size_t>(page - 1)];
    QString letters;
    for (int n = page; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}
