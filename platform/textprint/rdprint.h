// The text-mode printer component the windows type their pre-printed forms with: open a
// document, type items at a line and a column, start new pages, close it, and the document goes
// to the preview or, raw, to the print queue. The geometry (lines, columns, default pitch,
// orientation) is taken when the document opens.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/textprint/text_document.h"

namespace textprint {

enum class TFonteTamanho { S10cpp, S12cpp, S17cpp };
// Styles of an item: the default font, 12 or 17 characters per inch, bold.
enum class TEstilo { normal, comp12, comp17, negrito };

class TRDprint {
  public:
    void Abrir();
    void Novapagina();
    void Imp(int line, int column, const QString& text);  // left-aligned, default font
    void ImpF(int line, int column, const QString& text, TEstilo style);
    void ImpD(int line, int column, const QString& text, TEstilo style);  // right-aligned
    // Ends the document and hands it to the preview (when `preview` is set) or the print queue.
    void Fechar();

    bool isOpen() const { return open_; }
    // The document being typed, or the last one closed; throws std::logic_error before Abrir.
    const TextDocument& document() const;

    int lines = 66;
    int columns = 80;
    TFonteTamanho FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    Orientation orientation = Orientation::Portrait;
    bool preview = true;
    bool transliterateAccents = true;
    QString title;           // the print job's name
    QString previewCaption;  // the preview window's caption
    // Shows a closed document; by default the text preview window.
    std::function<void(const TextDocument&, const TRDprint&)> showPreview;

  private:
    void type(int line, int column, const QString& text, std::optional<TEstilo> style, Align align);

    std::optional<TextDocument> document_;
    bool open_ = false;
};

}  // namespace textprint
