// The error window and its exception handler.
#include "entry/u_erro.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <memory>

#include "entry/u_processar_contabilizacao_inconsistencia.h"
#include "platform/base/scope_exit.h"
#include "platform/db/query.h"
#include "platform/ui/clipboard.h"

TF_Erro* F_Erro = nullptr;

namespace {

const QColor kNavy(0x00, 0x00, 0x80);

const char* const kGravaInconsistencia =
    "BEGIN"
    "  ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;";
const char* const kZeraInconsistencia =
    "BEGIN"
    "  ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;";

void executa(const char* block) {
    db::TQuery query;
    query.DatabaseName = "Data_Base";
    query.SQL.SetText(block);
    query.ExecSQL();
}

// The window's background: white with a navy frame and a light band behind the icon.
QPixmap background(const QSize& size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 150, size.height()), QColor(0xe8, 0xee, 0xf8));
    painter.setPen(QPen(kNavy, 2));
    painter.drawRect(QRect(QPoint(1, 1), size - QSize(2, 2)));
    return picture;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent, const QString& name) : ui::TForm(parent, name) {
    setCaption("Mensagem");
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(rect());
    Image1->setPixmap(background(size()));
    ui::registerComponent(Image1);
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    ui::registerComponent(Image2);

    Memo1 = new ui::TMemo(this, "Memo1");
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, kNavy);
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);

    SpeedButton1 = new ui::TSpeedButton(this, "SpeedButton1", "&OK");
    SpeedButton1->move(270, 169);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette button = SpeedButton1->palette();
    button.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(button);

    PopupMenu1 = new ui::TPopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 =
        PopupMenu1->addItem("Copiarinformaestcnicas1", "Copiar informações técnicas");
    Fechar1 = PopupMenu1->addItem("Fechar1", "Fechar", QKeySequence(Qt::Key_Return));
    ui::attachPopupMenu(Memo1, PopupMenu1);
    setPopupMenu(PopupMenu1);

    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    Fechar1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    Copiarinformaestcnicas1->OnClick = [this](QObject* s) { Copiarinformaestcnicas1Click(s); };
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
    const QString message = QString::fromUtf8(E.what());
    if (message.contains("CTB_ONLINE")) {
        try {
            processaContabilizacao();
        } catch (const std::exception& failure) {
            mostraFalha(message, failure);
        }
        return;
    }
    sMensagemTecnica = message;
    try {
        db::TQuery query;
        query.DatabaseName = "Data_Base";
        query.SQL.SetText("select zelna.pkg_erro.mensagem_erro(:1) mensagem from dual");
        query.ParamByName("1").SetAsString(E.what());
        query.Open();
        Memo1->setText(QString::fromStdString(query.FieldByName("MENSAGEM").AsString()));
    } catch (const std::exception& failure) {
        mostraFalha(message, failure);
        return;
    }
    ShowModal();
}

void TF_Erro::processaContabilizacao() {
    executa(kGravaInconsistencia);
    const ScopeExit clear([&] { executa(kZeraInconsistencia); });
    auto window = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    window->Q_Inconsistencia.Close();
    window->Q_Inconsistencia.Open();
    if (!window->Q_Inconsistencia.IsEmpty())
        window->ShowModal();
}

void TF_Erro::mostraFalha(const QString& message, const std::exception& failure) {
    sMensagemTecnica = message + "\n" + QString::fromUtf8(failure.what());
    Memo1->setText(message);
    ShowModal();
}

void TF_Erro::SpeedButton1Click(QObject*) {
    setModalResult(ui::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    const QStringList entries = {"****** Mensagem Exibida ******", Memo1->text(), QString(),
                                 "****** Mensagem Técnica ******", sMensagemTecnica};
    ui::setClipboardText(entries.join(u'\n'));
}
