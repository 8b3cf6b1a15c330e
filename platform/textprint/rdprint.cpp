// The text-mode printer component over TextDocument.
#include "platform/textprint/rdprint.h"

#include <stdexcept>

#include "platform/textprint/print_queue.h"
#include "platform/textprint/raw_output.h"
#include "platform/textprint/text_preview.h"

namespace textprint {

namespace {

Pitch pitchOf(TFonteTamanho size) {
    switch (size) {
        case TFonteTamanho::S12cpp:
            return Pitch::Cpi12;
        case TFonteTamanho::S17cpp:
            return Pitch::Cpi17;
        case TFonteTamanho::S10cpp:
            break;
    }
    return Pitch::Cpi10;
}

}  // namespace

void TRDprint::Abrir() {
    document_.emplace(lines, columns, pitchOf(FonteTamanhoPadrao), orientation);
    open_ = true;
}

void TRDprint::Novapagina() {
    if (!open_)
        throw std::logic_error("textprint: the document is not open");
    document_->newPage();
}

void TRDprint::Imp(int line, int column, const QString& text) {
    type(line, column, text, std::nullopt, Align::Left);
}

void TRDprint::ImpF(int line, int column, const QString& text, TEstilo style) {
    type(line, column, text, style, Align::Left);
}

void TRDprint::ImpD(int line, int column, const QString& text, TEstilo style) {
    type(line, column, text, style, Align::Right);
}

void TRDprint::type(int line, int column, const QString& text, std::optional<TEstilo> style,
                    Align align) {
    if (!open_)
        throw std::logic_error("textprint: the document is not open");
    TextItem item{line,         column, transliterateAccents ? transliterated(text) : text,
                  std::nullopt, false,  align};
    if (style == TEstilo::comp12)
        item.pitch = Pitch::Cpi12;
    if (style == TEstilo::comp17)
        item.pitch = Pitch::Cpi17;
    item.bold = style == TEstilo::negrito;
    document_->add(std::move(item));
}

void TRDprint::Fechar() {
    if (!open_)
        throw std::logic_error("textprint: the document is not open");
    open_ = false;
    if (!preview) {
        printQueue().submit(title, rawPrinterData(*document_));
        return;
    }
    if (showPreview)
        showPreview(*document_, *this);
    else
        showTextPreview(*document_, previewCaption, title);
}

const TextDocument& TRDprint::document() const {
    if (!document_)
        throw std::logic_error("textprint: no document was opened");
    return *document_;
}

}  // namespace textprint
