// TF_Single_Form5: the simple window, with its close button, the pop-up menu with Esc, and Enter
// moving to the next control (a memo keeps it).
#pragma once

#include "forms/c_global_form5.h"
#include "platform/ui/menu.h"
#include "platform/ui/speed_button.h"

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
  public:
    explicit TF_Single_Form5(QWidget* parent = nullptr, const QString& name = "F_Single_Form5");
    ~TF_Single_Form5() override;

    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu3;
    ui::TMenuItem* Sair1;

    // Handlers a derived window may call from its own.
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormDestroy(QObject* sender);
    void B_SairClick(QObject* sender);
    void Sair1Click(QObject* sender);
    void FormKeyPress(QObject* sender, int& key);
};
