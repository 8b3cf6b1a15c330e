// The pieces of the bulletin that plug into its window when they are linked in: the detail
// dialog, the bulletin printing (report layouts or the pre-printed text form) and the ICMS
// credit statement printing. Each registers itself at load; a button whose piece is missing
// raises an error that says so.
#pragma once

#include <functional>
#include <memory>

class TF_BoletimAbate;
class TF_DetailGrid5;

// Creates the detail dialog of the bulletin window, owned by it.
using BulletinDetailFactory = std::function<std::unique_ptr<TF_DetailGrid5>(TF_BoletimAbate&)>;
void setBulletinDetailFactory(BulletinDetailFactory factory);
const BulletinDetailFactory& bulletinDetailFactory();

// A print of the window's current bulletin, reading what it needs from the window.
using BulletinPrint = std::function<void(TF_BoletimAbate&)>;
void setBulletinLayoutPrint(BulletinPrint print);
void setBulletinTextFormPrint(BulletinPrint print);
// The statement print chooses between layout and text form from the window itself.
void setStatementPrint(BulletinPrint print);

// Run the registered print; throw when none is registered.
void printBulletinLayout(TF_BoletimAbate& window);
void printBulletinTextForm(TF_BoletimAbate& window);
void printStatement(TF_BoletimAbate& window);
