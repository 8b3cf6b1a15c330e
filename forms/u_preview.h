// TF_Preview: the report viewer window. Execute shows a report modally; on each showing the
// report is generated anew the first time the page-number edit takes the focus. Tool-bar buttons
// and the pop-up menu print, close, page and zoom; keys in the page-number edit page and scroll
// the viewer.
#pragma once

#include <QComboBox>

#include "forms/num_edit.h"
#include "platform/report/viewer.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/panels.h"
#include "platform/ui/speed_button.h"

namespace report {
class Report;
}

// The page-number edit: a numeric edit that takes part in the window's enter and exit events
// and hands the paging keys to the window.
class TPageNumberEdit : public TNumEdit, public ui::Control {
    Q_OBJECT
  public:
    explicit TPageNumberEdit(QWidget* parent) : TNumEdit(parent) {}
    // Returns true when the key was used.
    std::function<bool(QKeyEvent* event)> OnPagingKey;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TF_Preview : public ui::TForm {
    Q_OBJECT
  public:
    explicit TF_Preview(QWidget* owner = nullptr);

    void Execute(report::Report& Report);

    report::Viewer* ppViewer1;
    ui::TSpeedButton* B_Sair;
    ui::TSpeedButton* B_Imprime;
    ui::TSpeedButton* SpeedButton3;
    ui::TSpeedButton* SpeedButton4;
    ui::TSpeedButton* SpeedButton5;
    ui::TSpeedButton* SpeedButton6;
    TPageNumberEdit* NumEdit1;
    QComboBox* AdrockComboBox1;
    ui::TLabel* L_Status;
    ui::TPopupMenu* PopupMenu1;
    bool executed() const { return Executed; }

  private:
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void AdrockComboBox1Change(int index);
    bool NumEdit1Key(QKeyEvent* event);

    report::Report* report_ = nullptr;
    bool Executed = false;
};

// The report viewer while a layout is shown in it.
extern TF_Preview* F_Preview;
