// The shared data module: the module's only database connection Database1 (alias "Data_Base",
// which every query of the module names), the language dispatcher that switches the windows'
// translation tables, the grid localizer, and image lists and grid styles that no window uses
// yet. SincronizaSessao reads and clears the session
// parameters the host leaves in zelna.zelna_session.
#pragma once

#include <string>

#include "platform/db/database.h"
#include "platform/ui/image_list.h"
#include "platform/ui/language.h"
#include "platform/ui/style_repository.h"
#include "session/grid_localizer.h"
#include "session/installation_settings.h"

class TDataModule_Library {
  public:
    // Runs DataModuleCreate. A failure there goes to the module application's exception
    // handler; the data module is created all the same.
    TDataModule_Library();
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    // Not connected at first. Connecting by itself (before a host handle is adopted) uses the
    // design-time list: the server, login and secret of the installation settings and the
    // engine's fixed entries, among them "DEFAULT COMPANY=1".
    db::TDatabase Database1{"Data_Base"};
    ui::LanguageDispatcher& siLangDispatcher_Main;
    GridLocalizer cxLocalizer;
    ui::TImageList imageListVeiculos{"imageListVeiculos", 256, 150};
    ui::TImageList ImageListCheckListVeiculos{"ImageListCheckListVeiculos", 256, 150};
    ui::TImageList ImageListPneus{"ImageListPneus", 48, 70};
    // 23 styles and the style sheets Default and Default2.
    ui::TStyleRepository Main_StyleRepository{"Main_StyleRepository"};

    // Makes that company the session's company on the server.
    void SetEmpresa(double codigo_empresa);

    // Runs when Database1 connects by itself: enables the application's role, sets the
    // session's national-language settings and its company ("DEFAULT COMPANY", 1 when missing
    // or not a number). The first failing statement stops it; the connection stays open.
    void Database1AfterConnect(db::TDatabase& Sender);

    // Loads the grid's translation file from the host executable's folder when it exists and
    // activates the localizer on its second language.
    void DataModuleCreate();

  private:
    InstallationSettings settings_;
};

// The module's one data module, created by the library's main block.
extern TDataModule_Library* DataModule_Library;

// Reads the session rows (names beginning "*BDE*", in N_VALUE order) into parametros as
// name=value lines, marker removed, each ended by CR LF, then deletes them. No commit.
void SincronizaSessao(std::string& parametros);
