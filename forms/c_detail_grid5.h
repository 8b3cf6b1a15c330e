// TF_DetailGrid5: the dialog that edits one row of a caller's query. It opens the query for a
// new row, for altering the current row (as a read-only view without the update right) or for
// viewing; saves by posting, applying the cached updates and committing inside a transaction;
// deletes the same way; and asks before closing on changed data.
#pragma once

#include <QPointer>
#include <array>
#include <functional>

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/language.h"
#include "platform/ui/menu.h"
#include "platform/ui/panels.h"
#include "platform/ui/speed_button.h"

class TF_DetailGrid5 : public ui::TForm {
    Q_OBJECT
  public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr, const QString& name = "F_DetailGrid5");

    ui::TPanel* Panel_ToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton *B_Novo, *B_Grava, *B_Sair;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem *Novo1, *Grava1, *Sair1;
    ui::TPopupMenu* PopupMenu2;  // for the dialog's grids; a derived dialog binds its items
    ui::TMenuItem *Adiciona1, *Modifica1, *Exclui1;
    ui::TranslationTable* siLang_F_DetailGrid5;

    // Where a derived dialog lays out its own controls.
    QWidget* clientArea() const { return client_; }

    db::TQuery* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    std::function<void(bool deleting)> OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    ui::ModalResult ButtonResult = ui::mrNone;

    void NovoRegistro(db::TQuery& MTable);
    void AlteraRegistro(db::TQuery& MTable);
    void ExcluiRegistro(db::TQuery& MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(db::TQuery& MTable);
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    void CliqueTitulo(ui::TColumn& column);

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormActivate(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);
    void FormKeyPress(QObject* sender, int& key);
    void B_NovoClick(QObject* sender);
    void B_GravaClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void Novo1Click(QObject* sender);
    void Grava1Click(QObject* sender);
    void Sair1Click(QObject* sender);

  private:
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        QString SavedClass;
        bool Enabled = false;
        bool ReadOnly = false;
        std::function<void(QObject*)> OnShow, OnEnter, OnExit;
        std::function<void(QObject*, int&)> OnKeyDown;
    };
    static constexpr int kSavedSlots = 513;  // slot 0 keeps the window's show handler

    void readRights();
    void restoreSavedObjects();
    void cancelPendingRow();
    // The modal run on the row just inserted or put into editing; the row left pending is
    // cancelled however the run ends.
    void showOnRow();

    QWidget* client_;
    std::array<TSavedObject, kSavedSlots> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};
