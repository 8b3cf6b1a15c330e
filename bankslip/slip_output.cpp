// The output operations of a title: print, preview, PDF file and pictures of the slip. Each
// request builds a fresh layout for the title's bank, fills it and lets it go.
//
// PDF files go to a folder of the user's own inside the system's temporary folder, readable by
// the user alone; each request creates a new file, whole before it has its name, and never
// replaces one, so two requests in the same second write two files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "bankslip/clock.h"
#include "bankslip/slip_error.h"
#include "bankslip/slip_layout.h"
#include "bankslip/slip_text.h"
#include "bankslip/wz_cobranca.h"
#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "platform/report/whole_file.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr double kScreenDpi = 96;
constexpr int kMostFilesOfOneName = 1000;

QString bankCode(const TwzTitulo& titulo) {
    return titulo.Cedente.ContaBancaria.Banco.threeDigitCode();
}

// The characters a file name must not hold: those Windows refuses and the control characters.
QString fileNamePart(const QString& text) {
    static const QString kRefused = QStringLiteral("\\/:*?\"<>|");
    QString allowed;
    for (QChar c : text)
        if (!kRefused.contains(c) && c.unicode() >= 0x20 && c.unicode() != 0x7f)
            allowed += c;
    return allowed;
}

// The user's private folder in the temporary folder, created owner-only; one that exists
// already must be a real folder of the user's that nobody else can enter.
QString privateFolder() {
    QString name = QStringLiteral("zelna-boletos");
#ifdef Q_OS_UNIX
    name += u'-' + QString::number(geteuid());
#endif
    const QDir temp(QDir::tempPath());
    QString path = temp.filePath(name);
    temp.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo info(path);
    bool private_ = info.isDir() && !info.isSymLink();
#ifdef Q_OS_UNIX
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    private_ = private_ && info.ownerId() == geteuid() && !(info.permissions() & others);
#endif
    if (!private_)
        throw SlipError(
            QStringLiteral("A pasta temporária %1 não é uma pasta privada do usuário").arg(path));
    return path;
}

// Writes the PDF as a new file of the user's alone, which takes the name (or the name with "-2",
// "-3", ... before ".pdf") only once it is whole on the disk and never in the place of an existing
// file; returns the name it took.
QString writeNewPdf(const report::PreparedReport& prepared, const QString& folder,
                    const QString& name) {
    const QString stem = name.chopped(4);
    try {
        report::WholeFile file(QDir(folder).filePath(name), QFile::ReadOwner | QFile::WriteOwner);
        report::writePdf(prepared, file);
        for (int n = 1; n <= kMostFilesOfOneName; ++n) {
            QString candidate =
                QDir(folder).filePath(n == 1 ? name : QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
            if (file.placeAt(candidate))
                return candidate;
        }
    } catch (const report::FileWriteError& error) {
        throw SlipError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(error.path(), error.reason()));
    }
    throw SlipError(
        QStringLiteral("Há arquivos demais com o nome %1 na pasta %2").arg(name, folder));
}

}  // namespace

std::unique_ptr<TBoleto> TwzTitulo::filledLayout() {
    const QString code = bankCode(*this);
    if (code == u"399" && CobrancaRegistrada == 0) {
        auto boleto = std::make_unique<TBoletoSemRegistro>();
        PreencherBoletoSemRegistro(*boleto);
        return boleto;
    }
    if (code == u"104") {
        auto boleto = std::make_unique<TBoleto104>();
        PreencherBoleto104(*boleto);
        return boleto;
    }
    if (code == u"021") {
        auto boleto = std::make_unique<TBoleto021>();
        PreencherBoleto021(*boleto);
        return boleto;
    }
    auto boleto = std::make_unique<TBoleto>();
    PreencherBoleto(*boleto);
    return boleto;
}

void TwzTitulo::Imprimir() {
    const std::unique_ptr<TBoleto> boleto = filledLayout();
    report::print(boleto->prepare());
}

void TwzTitulo::Visualizar() {
    const std::unique_ptr<TBoleto> boleto = filledLayout();
    report::preview(boleto->prepare(), boleto->title);
}

QString TwzTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao,
                            QStringList& MensagemInstrucao) {
    const QString folder = privateFolder();
    const QString name = NomeArquivoPDF();
    const std::unique_ptr<TBoleto> boleto = filledLayout();
    MensagemInstrucao = boleto->memo(QStringLiteral("txtInstrucoes")).lines;
    QString path = RenderizarPDF(*boleto, QDir(folder).filePath(name), OrigemGeracao);
    if (Operacao.startsWith(u'I'))
        report::print(boleto->prepare());
    else if (Operacao.startsWith(u'V'))
        report::preview(boleto->prepare(), boleto->title);
    return path;
}

QString TwzTitulo::NomeArquivoPDF() const {
    const TDateTime now = currentTime();
    QString digits;
    for (QChar c :
         dateText(now) + u' ' + dateTimeOf(now).time().toString(QStringLiteral("hh:mm:ss")))
        if (c.isDigit())
            digits += c;
    return QStringLiteral("Tit") + fileNamePart(NossoNumero) + fileNamePart(NumeroDocumento) +
           digits + QStringLiteral(".pdf");
}

void TwzTitulo::SelecionarImpressoraPDF(TBoleto& ABoleto) {
    for (const QString& printer : report::installedPrinters())
        if (printer.toUpper().contains(QStringLiteral("PDF"))) {
            ABoleto.printer = printer;
            return;
        }
}

QString TwzTitulo::RenderizarPDF(TBoleto& ABoleto, const QString& Caminho,
                                 const QString& OrigemGeracao) {
    if (OrigemGeracao != u"A")
        SelecionarImpressoraPDF(ABoleto);
    const report::PreparedReport prepared = ABoleto.prepare();
    const QFileInfo target(Caminho);
    return writeNewPdf(prepared, target.path(), target.fileName());
}

QImage TwzTitulo::ImagemBoleto() {
    TBoleto boleto;
    PreencherBoleto(boleto);
    const report::PreparedReport prepared = boleto.prepare();
    return report::pageImage(prepared.pages.front(), kScreenDpi)
        .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage TwzTitulo::ImagemFichaCompensacao() {
    const QImage slip = ImagemBoleto();
    const int width = slip.width();
    const int height = slip.height() - 719;
    QImage part(width, height, QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter painter(&part);
        painter.drawImage(QRect(0, 0, width, height), slip,
                          QRect(QPoint(35, 720), QPoint(762, slip.height())));
    }
    return part.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}
