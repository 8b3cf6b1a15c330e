// The grid localizer: translations of the grid's built-in texts, loaded from the grid's
// translation file and used once active.
//
// The translation file is a plain INI file (see ini_file.h) with one section per language, in the
// order of the languages, the section's name being the language's name; each entry is the id of
// a built-in text and its translation:
//
//   [Portuguese]
//   GridNoData=<Nenhum registro>
//   [Spanish]
//   GridNoData=<Ningún registro>
//
// Ids missing from the chosen language, or left empty there, keep the grid's built-in text.
#pragma once

#include <filesystem>
#include <string>

#include "session/ini_file.h"

// The grid's translation file, looked for in the host executable's folder.
inline constexpr const char* kGridTranslationFile = "traducaodevexpress.ini";

class GridLocalizer {
  public:
    // Replaces the languages with those of the file; std::runtime_error when it cannot be read.
    void LoadFromFile(const std::filesystem::path& path);

    int LanguageCount() const { return static_cast<int>(file_.sections().size()); }
    // The chosen language, counted from 0, kept within the languages loaded.
    void SetLanguageIndex(int index);

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    // The text the grid shows for a built-in text: its translation in the chosen language while
    // active, otherwise builtIn.
    std::string text(const std::string& id, const std::string& builtIn) const;

  private:
    IniFile file_;
    int languageIndex_ = 0;
    bool active_ = false;
};
