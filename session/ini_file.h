// Plain INI files read as they stand: "[section]" lines open a section, "key=value" lines fill it,
// blank lines and lines that begin with ';' or '#' are comments. Keys and values are trimmed;
// section and key names match without regard to case (ASCII letters). Sections keep the order of
// the file. Text is UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // in file order

    // The value of the first entry with that key; empty when there is none.
    std::string value(const std::string& key) const;
};

class IniFile {
  public:
    // Reads the file; std::runtime_error when it cannot be read or a line is neither a comment,
    // a section nor an entry. Errors name the file and the line number, never the line's text.
    static IniFile read(const std::filesystem::path& path);

    const std::vector<IniSection>& sections() const { return sections_; }
    const IniSection* section(const std::string& name) const;  // null when absent
    // The value of key in the named section; empty when either is absent.
    std::string value(const std::string& section, const std::string& key) const;

  private:
    std::vector<IniSection> sections_;
};
