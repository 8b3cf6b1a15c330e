// TF_Erro: the error window, created at load and reused for every error. Its Translate is the
// module application's exception handler once the session is synchronised: it shows the server's
// translation of the message and keeps the raw one for the clipboard; a message that holds
// "CTB_ONLINE" instead has the server record the accounting inconsistencies, lists them and then
// clears them.
#pragma once

#include <QLabel>
#include <exception>

#include "platform/ui/form.h"
#include "platform/ui/memo.h"
#include "platform/ui/menu.h"
#include "platform/ui/speed_button.h"

class TF_Erro : public ui::TForm {
    Q_OBJECT
  public:
    explicit TF_Erro(QWidget* parent = nullptr, const QString& name = "F_Erro");

    QLabel* Image1;  // the background, filling the window
    QLabel* Image2;  // the icon
    ui::TMemo* Memo1;
    ui::TSpeedButton* SpeedButton1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Copiarinformaestcnicas1;
    ui::TMenuItem* Fechar1;

    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    const QString& mensagemTecnica() const { return sMensagemTecnica; }

  private:
    void processaContabilizacao();
    // Shows the raw message when the translation or an accounting block failed itself.
    void mostraFalha(const QString& message, const std::exception& failure);

    QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;
