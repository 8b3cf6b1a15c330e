// The grid localizer's languages and texts.
#include "session/grid_localizer.h"

#include <algorithm>

void GridLocalizer::LoadFromFile(const std::filesystem::path& path) {
    file_ = IniFile::read(path);
    SetLanguageIndex(languageIndex_);
}

void GridLocalizer::SetLanguageIndex(int index) {
    languageIndex_ = std::clamp(index, 0, std::max(LanguageCount() - 1, 0));
}

std::string GridLocalizer::text(const std::string& id, const std::string& builtIn) const {
    if (!active_ || LanguageCount() == 0)
        return builtIn;
    std::string translation = file_.sections()[static_cast<std::size_t>(languageIndex_)].value(id);
    return translation.empty() ? builtIn : translation;
}
