// Walking a section's bands over their row sources.
#include "platform/report/section.h"

namespace report {

Band& Section::addBand(BandKind kind, QString name, double height) {
    bands_.push_back(std::make_unique<Band>(kind, std::move(name), height));
    return *bands_.back();
}

Band* Section::band(BandKind kind) const {
    for (const auto& band : bands_)
        if (band->kind == kind)
            return band.get();
    return nullptr;
}

Band* Section::findBand(const QString& name) const {
    for (const auto& band : bands_)
        if (band->name.compare(name, Qt::CaseInsensitive) == 0)
            return band.get();
    return nullptr;
}

Element* Section::find(const QString& name) const {
    for (const auto& band : bands_) {
        if (Element* element = band->find(name))
            return element;
        for (const auto& element : band->elements())
            if (const auto* sub = dynamic_cast<const SubReport*>(element.get()))
                if (Element* inner = sub->section().find(name))
                    return inner;
    }
    return nullptr;
}

void Section::printBand(Band& band, const LayoutContext& context,
                        const std::function<void(Block&&, const Band&)>& place) {
    band.print(context, [&](Block&& block) { place(std::move(block), band); });
}

void Section::printRows(Band& band, const LayoutContext& context,
                        const std::function<void(Block&&, const Band&)>& place,
                        const std::vector<Band*>& subDetails) {
    const auto printWithChildren = [&] {
        printBand(band, context, place);
        for (Band* child : subDetails)
            printRows(*child, context, place, {});
    };
    if (band.source == nullptr) {
        printWithChildren();
        return;
    }
    for (band.source->first(); !band.source->eof(); band.source->next())
        printWithChildren();
}

void Section::walk(const LayoutContext& context,
                   const std::function<void(Block&&, const Band&)>& place) {
    for (const auto& band : bands_)
        if (band->kind == BandKind::Title)
            printBand(*band, context, place);
    // Sub-detail bands follow their detail band's rows; one with no detail band before it prints
    // once where it stands.
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const BandKind kind = bands_[i]->kind;
        if (kind == BandKind::SubDetail)
            printRows(*bands_[i], context, place, {});
        if (kind != BandKind::Detail)
            continue;
        std::vector<Band*> subDetails;
        while (i + 1 < bands_.size() && bands_[i + 1]->kind == BandKind::SubDetail)
            subDetails.push_back(bands_[++i].get());
        printRows(*bands_[i - subDetails.size()], context, place, subDetails);
    }
    for (const auto& band : bands_)
        if (band->kind == BandKind::Summary)
            printBand(*band, context, place);
}

Block layoutSection(Section& section, const LayoutContext& context) {
    Block block;
    if (Band* header = section.band(BandKind::ColumnHeader)) {
        if (header->enabled)
            block.append(header->layout(context), 0, 0);
    }
    section.walk(context, [&block](Block&& part, const Band&) {
        const double top = block.height;
        block.append(std::move(part), 0, top);
    });
    return block;
}

}  // namespace report
