// A document typed on a text printer: pages of a fixed number of lines and columns, at 6 lines per
// inch and a default pitch of 10, 12 or 17 characters per inch. Items stand at a line and a
// column (both from 1) in that default grid: a left-aligned item starts at its column, a
// right-aligned one ends at the right edge of its column. An item may print compressed (17 cpi)
// or at 12 cpi, and in bold; its characters then take their own pitch from its start.
//
// Characters beyond the paper's columns are cut off. A line outside the page, or a column
// outside 1..columns, is an error (std::out_of_range).
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace textprint {

enum class Pitch { Cpi10 = 10, Cpi12 = 12, Cpi17 = 17 };
enum class Align { Left, Right };
enum class Orientation { Portrait, Landscape };

struct TextItem {
    int line = 1;
    int column = 1;
    QString text;
    std::optional<Pitch> pitch;  // none: the document's default pitch
    bool bold = false;
    Align align = Align::Left;
};

struct TextPage {
    std::vector<TextItem> items;
};

class TextDocument {
  public:
    TextDocument(int lines, int columns, Pitch pitch,
                 Orientation orientation = Orientation::Portrait);

    int lines() const { return lines_; }
    int columns() const { return columns_; }
    Pitch pitch() const { return pitch_; }
    Orientation orientation() const { return orientation_; }

    void newPage();
    void add(TextItem item);
    const std::vector<TextPage>& pages() const { return pages_; }

    // Widths in inches from the left edge of the grid.
    double itemLeft(const TextItem& item) const;
    static double characterWidth(Pitch pitch) { return 1.0 / static_cast<int>(pitch); }
    Pitch pitchOf(const TextItem& item) const { return item.pitch.value_or(pitch_); }
    // The item's characters that lie on the paper, and the index of the first of them.
    QString visibleText(const TextItem& item, int* first = nullptr) const;

  private:
    int lines_;
    int columns_;
    Pitch pitch_;
    Orientation orientation_;
    std::vector<TextPage> pages_;
};

// Accented letters as their plain letters ("ção" gives "cao"); other characters outside
// Latin-1 become "?".
QString transliterated(const QString& text);

}  // namespace textprint
