// Reading of the plain INI files of the module: its installation settings and its grid texts.
#include "session/ini_file.h"

#include <fstream>
#include <stdexcept>

#include "platform/db/text.h"

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, int line, const std::string& what) {
    throw std::runtime_error("Arquivo " + path.string() + ", linha " + std::to_string(line) + ": " +
                             what);
}

}  // namespace

std::string IniSection::value(const std::string& key) const {
    for (const auto& [name, text] : entries)
        if (db::sameText(name, key))
            return text;
    return {};
}

IniFile IniFile::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(path))
        throw std::runtime_error("Não foi possível ler o arquivo " + path.string());
    IniFile file;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (number == 1 && raw.starts_with("\xEF\xBB\xBF"))
            raw.erase(0, 3);
        const std::string line = db::trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3)
                fail(path, number, "seção mal formada");
            file.sections_.push_back({db::trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            fail(path, number, "esperado chave=valor");
        if (file.sections_.empty())
            fail(path, number, "entrada fora de uma seção");
        file.sections_.back().entries.emplace_back(db::trim(line.substr(0, equals)),
                                                   db::trim(line.substr(equals + 1)));
    }
    if (in.bad())
        throw std::runtime_error("Não foi possível ler o arquivo " + path.string());
    return file;
}

const IniSection* IniFile::section(const std::string& name) const {
    for (const auto& candidate : sections_)
        if (db::sameText(candidate.name, name))
            return &candidate;
    return nullptr;
}

std::string IniFile::value(const std::string& sectionName, const std::string& key) const {
    const IniSection* found = section(sectionName);
    return found ? found->value(key) : std::string();
}
