// TStringList: the class library's string list as the module uses it: an ordered list of texts,
// each carrying a reference to an object that the list does not own. Lines keep the order in
// which they were added and a text may occur more than once; IndexOf finds the first line of a
// text without regard to case.
#pragma once

#include <QString>
#include <vector>

template <class T>
class TStringList {
  public:
    int Count() const { return int(lines_.size()); }
    // Appends a line and returns its position.
    int AddObject(const QString& text, T* object) {
        lines_.push_back({text, object});
        return Count() - 1;
    }
    // The line at a position; std::out_of_range past the end.
    const QString& Strings(int index) const { return lines_.at(std::size_t(index)).text; }
    T* Objects(int index) const { return lines_.at(std::size_t(index)).object; }
    // The position of the first line of the text, or -1.
    int IndexOf(const QString& text) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].text.compare(text, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }

  private:
    struct Line {
        QString text;
        T* object;
    };
    std::vector<Line> lines_;
};
