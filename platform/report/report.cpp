// Preparing a report: placing laid-out bands on pages.
#include "platform/report/report.h"

#include <stdexcept>

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

class Paginator {
  public:
    Paginator(Report& report, const PageSetup& setup) : report_(report), setup_(setup) {
        context_.now = report.clock();
        context_.bandWidth = setup.bandWidth();
        Band* footer = report.body().band(BandKind::PageFooter);
        footer_ = footer != nullptr && footer->enabled ? footer : nullptr;
        bottom_ = setup.pageSize().height() - setup.margins.bottom -
                  (footer_ != nullptr ? footer_->height : 0);
    }

    const LayoutContext& context() const { return context_; }

    void startPage() {
        pages_.push_back(Page{setup_.pageSize(), {}});
        context_.pageNumber = static_cast<int>(pages_.size());
        y_ = setup_.margins.top;
        Band* header = report_.body().band(BandKind::PageHeader);
        if (header != nullptr && (context_.pageNumber > 1 || report_.printHeaderOnFirstPage))
            printFixed(*header);
        if (Band* columns = report_.body().band(BandKind::ColumnHeader))
            printFixed(*columns);
        fresh_ = true;
    }

    void place(Block&& block, bool keepTogether) {
        for (;;) {
            const double space = bottom_ - y_;
            if (block.height <= space + kEpsilon) {
                put(std::move(block));
                return;
            }
            if (fresh_ && space <= kEpsilon)
                throw std::runtime_error(
                    "report: the page header and footer leave no room for the other bands");
            if (!fresh_ && (keepTogether || block.keptWhole())) {
                nextPage();
                continue;
            }
            double cut = block.cutAt(space, true);
            if (cut <= 0 && fresh_)
                cut = block.cutAt(space, false);
            if (cut <= 0 && fresh_)
                cut = space;
            if (cut <= 0) {
                nextPage();
                continue;
            }
            Block rest = block.splitAt(cut);
            put(std::move(block));
            block = std::move(rest);
            nextPage();
        }
    }

    std::vector<Page> finish() {
        if (footer_ != nullptr && report_.printFooterOnLastPage)
            printFooter();
        return std::move(pages_);
    }

  private:
    void printFixed(Band& band) {
        band.print(context_, [this](Block&& block) { put(std::move(block)); });
    }

    void printFooter() {
        const double top = y_;
        y_ = bottom_;
        printFixed(*footer_);
        y_ = top;
    }

    void nextPage() {
        if (footer_ != nullptr)
            printFooter();
        startPage();
    }

    void put(Block&& block) {
        Page& page = pages_.back();
        for (Item& item : block.items) {
            moveItem(item, setup_.margins.left, y_);
            page.items.push_back(std::move(item));
        }
        y_ += block.height;
        fresh_ = false;
    }

    Report& report_;
    PageSetup setup_;
    LayoutContext context_;
    Band* footer_ = nullptr;
    std::vector<Page> pages_;
    double y_ = 0;
    double bottom_ = 0;
    bool fresh_ = true;
};

}  // namespace

QSizeF PageSetup::pageSize() const {
    return orientation == Orientation::Portrait ? paper : paper.transposed();
}

double PageSetup::bandWidth() const {
    return pageSize().width() - margins.left - margins.right;
}

PreparedReport Report::prepare() {
    if (beforePrint)
        beforePrint(*this);
    Paginator paginator(*this, page);
    paginator.startPage();
    body_.walk(paginator.context(), [&paginator](Block&& block, const Band& band) {
        paginator.place(std::move(block), band.keepTogether);
    });
    return PreparedReport{title, paginator.finish(), printer};
}

}  // namespace report
