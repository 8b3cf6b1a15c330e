// TStrings: an ordered list of text lines, the form of SQL texts and parameter lists. The owner
// may watch changes: OnChanging runs before any change (and may refuse it by throwing), OnChange
// after it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace db {

class TStrings {
  public:
    TStrings() = default;
    TStrings(std::initializer_list<std::string> lines) : lines_(lines) {}
    TStrings(const TStrings& other) : lines_(other.lines_) {}
    TStrings& operator=(const TStrings& other);  // copies the lines, keeps this list's handlers

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const;
    const std::vector<std::string>& lines() const { return lines_; }

    void Add(const std::string& line);
    void Insert(int index, const std::string& line);
    void Delete(int index);
    void Put(int index, const std::string& line);
    void Assign(const TStrings& other) { *this = other; }

    // The lines joined, each ended by a carriage return and a line feed; setting it splits on
    // line feeds (a carriage return before one is dropped).
    std::string Text() const;
    void SetText(const std::string& text);

    // name=value lines: the value of the first line whose name matches without regard to case,
    // empty when none does.
    std::string Values(const std::string& name) const;
    int IndexOfName(const std::string& name) const;

    std::function<void()> OnChanging;
    std::function<void()> OnChange;

  private:
    void changing();
    void changed();
    std::vector<std::string> lines_;
};

}  // namespace db
