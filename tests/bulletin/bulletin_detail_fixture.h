// The bulletin detail dialog on the demo plant: the bulletin window of a day, the dialog opened
// on one of its listed bulletins through "&Altera", the robot acting inside it, and the values
// the server holds for a bulletin.
#pragma once

#include <functional>

#include "bulletin/u_boletim_abate_detalhe.h"
#include "tests/bulletin/bulletin_fixture.h"

class BulletinDetailFixture : public BulletinFixture {
  protected:
    using BulletinFixture::BulletinFixture;

    // The window's detail dialog.
    TF_BoletimAbateDetalhe& detail() { return bulletinDetailOf(*window); }

    // Makes the listed bulletin of that number current, opens the dialog on it through
    // "&Altera" and runs the actions inside it; they must close it.
    void alter(int number, const std::function<void(TF_BoletimAbateDetalhe&)>& actions);

    // A column of company 1's bulletin of that number in 2025, as the server holds it.
    ora::Value stored(int number, const std::string& column);
};
