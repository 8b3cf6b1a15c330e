// The report viewer window.
#include "forms/u_preview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"

namespace {

constexpr int kPageSteps = 10;

}  // namespace

TF_Preview* F_Preview = nullptr;

// OnPagingKey gets each key first; when it reports the key as used, the numeric edit never sees
// it, so Return, the arrows, Page Up or Down and Home or End page and scroll the viewer instead of
// editing the number. Keys it leaves unused, such as digits and Backspace, edit as usual.
void TPageNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (OnPagingKey && OnPagingKey(event))
        return;
    TNumEdit::keyPressEvent(event);
}

TF_Preview::TF_Preview(QWidget* owner) : ui::TForm(owner, "F_Preview") {
    setCaption(QStringLiteral("Visualização"));
    setWindowState(Qt::WindowMaximized);
    // The column stacks the tool bar, the viewer and the status strip. Only the viewer has stretch
    // 1, so it takes the height the two bars leave.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new ui::TPanel(this, "Panel_ToolBar");
    auto* row = new QHBoxLayout(bar);
    column->addWidget(bar);

    B_Sair = new ui::TSpeedButton(bar, "B_Sair", "&Sair", "Fechar a janela");
    B_Imprime = new ui::TSpeedButton(bar, "B_Imprime", "&Imprime", "Imprimir o relatório");
    row->addWidget(B_Sair);
    row->addWidget(B_Imprime);
    row->addWidget(new ui::TLabel(bar, "L_Paginacao", "Paginação"));
    SpeedButton3 = new ui::TSpeedButton(bar, "SpeedButton3", "|<", "Primeira página");
    SpeedButton4 = new ui::TSpeedButton(bar, "SpeedButton4", "<", "Página anterior");
    NumEdit1 = new TPageNumberEdit(bar);
    NumEdit1->setObjectName("NumEdit1");
    ui::registerComponent(NumEdit1);
    NumEdit1->setToolTip("Ir para a página ...");
    NumEdit1->setAlignment(Qt::AlignCenter);
    // No decimals, and it starts at 1, because the edit holds a page number that NumEdit1Exit
    // rounds before paging.
    NumEdit1->setDecimals(0);
    NumEdit1->setValue(1);
    SpeedButton5 = new ui::TSpeedButton(bar, "SpeedButton5", ">", "Próxima página");
    SpeedButton6 = new ui::TSpeedButton(bar, "SpeedButton6", ">|", "Última página");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1,
                                                      SpeedButton5, SpeedButton6})
        row->addWidget(w);
    row->addWidget(new ui::TLabel(bar, "L_Zoom", "Zoom"));
    AdrockComboBox1 = new QComboBox(bar);
    AdrockComboBox1->setObjectName("AdrockComboBox1");
    ui::registerComponent(AdrockComboBox1);
    // The item order matters: AdrockComboBox1Change picks by index, with 0 and 1 as fit modes and
    // 2 to 8 as percentages.
    AdrockComboBox1->addItems({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%",
                               "25%", "50%", "75%", "100%", "150%"});
    row->addWidget(AdrockComboBox1);
    row->addStretch();

    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName("ppViewer1");
    column->addWidget(ppViewer1, 1);
    auto* strip = new ui::TPanel(this, "Panel_Status");
    auto* stripRow = new QHBoxLayout(strip);
    L_Status = new ui::TLabel(strip, "L_Status");
    stripRow->addWidget(L_Status);
    column->addWidget(strip);

    PopupMenu1 = new ui::TPopupMenu(this, "PopupMenu1");
    setPopupMenu(PopupMenu1);
    // The menu items click the buttons, so a shortcut runs the same handler as the button.
    PopupMenu1->addItem("Imprime1", "Imprime", QKeySequence("Ctrl+P"))->OnClick = [this](QObject*) {
        B_Imprime->Click();
    };
    // Focusing the page edit also fires its OnEnter, which generates the report if that has not
    // happened yet on this showing.
    PopupMenu1->addItem("Irparapgina1", "Ir para página ...", QKeySequence("Ctrl+G"))->OnClick =
        [this](QObject*) { setActiveControl(NumEdit1); };
    PopupMenu1->addItem("Zoom1", "Zoom", QKeySequence("Ctrl+Z"))->OnClick = [this](QObject*) {
        setActiveControl(AdrockComboBox1);
    };
    PopupMenu1->addItem("Sair1", "Sair", QKeySequence(Qt::Key_Escape))->OnClick = [this](QObject*) {
        B_Sair->Click();
    };

    B_Sair->OnClick = [this](QObject*) { Close(); };
    B_Imprime->OnClick = [this](QObject*) { report::print(ppViewer1->report()); };
    SpeedButton3->OnClick = [this](QObject*) { ppViewer1->firstPage(); };
    SpeedButton4->OnClick = [this](QObject*) { ppViewer1->priorPage(); };
    SpeedButton5->OnClick = [this](QObject*) { ppViewer1->nextPage(); };
    SpeedButton6->OnClick = [this](QObject*) { ppViewer1->lastPage(); };
    NumEdit1->OnEnter = [this](QObject*) { NumEdit1Enter(); };
    NumEdit1->OnExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit1->OnPagingKey = [this](QKeyEvent* event) {
        bool used = false;
        // Because used starts false, a key is held back from the edit only when NumEdit1Key
        // returns true inside the guarded call.
        ui::guarded(this, [&] { used = NumEdit1Key(event); });
        return used;
    };
    // Qt emits activated only when the user picks an item, not on setCurrentIndex, so FormShow has
    // to set the zoom mode itself.
    connect(AdrockComboBox1, &QComboBox::activated, this,
            [this](int index) { ui::guarded(this, [&] { AdrockComboBox1Change(index); }); });
    // This keeps the edit showing the viewer's page however the page changed, whether by button,
    // key or gotoPage.
    connect(ppViewer1, &report::Viewer::pageChanged, this,
            [this](int page) { NumEdit1->setValue(page); });
    connect(ppViewer1, &report::Viewer::statusChanged, L_Status, &QLabel::setText);
    OnShow = [this](QObject*) { FormShow(); };
}

// Only the address is kept, so the report must outlive the window's use of it. Generation waits
// until the page edit first takes the focus.
void TF_Preview::Execute(report::Report& Report) {
    report_ = &Report;
    ShowModal();
}

void TF_Preview::FormShow() {
    // Clearing the flag makes each showing generate the report again. The last line then moves
    // focus to NumEdit1, and its OnEnter does the generating.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
    ppViewer1->setZoomMode(report::ZoomMode::PageWidth);
    setActiveControl(NumEdit1);
}

void TF_Preview::NumEdit1Enter() {
    // Later focus returns, such as the one after every zoom change, find Executed set and do not
    // generate again. With no report given, nothing is loaded.
    if (Executed || report_ == nullptr)
        return;
    ppViewer1->setReport(report_->prepare());
    Executed = true;
}

// The typed number whole, so that one beyond the pages is refused as such; a number beyond the
// whole numbers of 64 bits counts as the largest of them, which is beyond the pages too.
void TF_Preview::NumEdit1Exit() {
    constexpr double kLargest = 9223372036854774784.0;  // the largest double below 2^63
    // For example, 3.6 goes to page 4 and 1e30 becomes kLargest. Clamping below 2^63 keeps the
    // cast inside the range of qint64. Zero and negative numbers pass through to gotoPage
    // unchanged.
    const double page = std::clamp(std::round(NumEdit1->value()), -kLargest, kLargest);
    ppViewer1->gotoPage(static_cast<qint64>(page));
}

void TF_Preview::AdrockComboBox1Change(int index) {
    // Indexed by the combo's index. Entries 0 and 1 are never read, because those indexes choose a
    // fit mode. Index 2, normal size, zooms to 100.
    static const int percentages[] = {0, 0, 100, 10, 25, 50, 75, 100, 150};
    if (index == 0)
        ppViewer1->setZoomMode(report::ZoomMode::PageWidth);
    else if (index == 1)
        ppViewer1->setZoomMode(report::ZoomMode::WholePage);
    else if (index > 1 && index < 9)
        ppViewer1->setZoomPercentage(percentages[index]);
    // An index outside 0 to 8 changes no zoom but still refocuses. The refocus hands the keyboard
    // back to paging, and Executed stops it from generating again.
    setActiveControl(NumEdit1);
}

bool TF_Preview::NumEdit1Key(QKeyEvent* event) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // The vertical single step is the unit here too. Page Up and Page Down move kPageSteps of it,
    // so a step of 20 scrolls 200.
    const int step = vertical->singleStep();
    // The modifiers must be Control and nothing else. Ctrl+Shift+Home therefore scrolls to the top
    // of the page instead of going to the first page.
    const bool ctrlAlone = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NumEdit1Exit();
            return true;
        case Qt::Key_PageUp:
            // At the top of any page after the first, Page Up goes to the previous page and shows
            // its bottom, so reading runs on across pages. On page 1 the else branch runs, and the
            // scroll bar clamps the value to its minimum.
            if (vertical->value() <= vertical->minimum() && ppViewer1->currentPage() > 1) {
                ppViewer1->priorPage();
                vertical->setValue(vertical->maximum());
            } else {
                vertical->setValue(vertical->value() - kPageSteps * step);
            }
            return true;
        case Qt::Key_PageDown:
            // This mirrors Page Up: at the bottom of any page before the last it goes to the next
            // page's top. On the last page the scroll bar clamps at its maximum.
            if (vertical->value() >= vertical->maximum() &&
                ppViewer1->currentPage() < ppViewer1->pageCount()) {
                ppViewer1->nextPage();
                vertical->setValue(vertical->minimum());
            } else {
                vertical->setValue(vertical->value() + kPageSteps * step);
            }
            return true;
        case Qt::Key_Home:
            if (ctrlAlone)
                ppViewer1->firstPage();
            else
                vertical->setValue(vertical->minimum());
            return true;
        case Qt::Key_End:
            if (ctrlAlone)
                ppViewer1->lastPage();
            else
                vertical->setValue(vertical->maximum());
            return true;
        // Up and Down only scroll within the current page. Past either end the scroll bar clamps
        // and the page stays the same.
        case Qt::Key_Up:
            vertical->setValue(vertical->value() - step);
            return true;
        case Qt::Key_Down:
            vertical->setValue(vertical->value() + step);
            return true;
        case Qt::Key_Left:
            horizontal->setValue(horizontal->value() - horizontal->singleStep());
            return true;
        case Qt::Key_Right:
            horizontal->setValue(horizontal->value() + horizontal->singleStep());
            return true;
        // Unused keys return false, so TPageNumberEdit passes them on to the numeric edit.
        default:
            return false;
    }
}
