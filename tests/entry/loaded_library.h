// A shared library as the process maps it (its address range, read from /proc/self/maps): whether
// it is still in the process, and which of Qt's registered meta types have their type interface
// inside it, which Qt would read after the library is gone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/meta_types.h"

class LoadedLibrary {
  public:
    // The library whose path ends with `file`, while the process maps it.
    static std::optional<LoadedLibrary> find(const std::string& file) {
        std::ifstream maps("/proc/self/maps");
        std::optional<LoadedLibrary> library;
        for (std::string line; std::getline(maps, line);) {
            if (line.size() < file.size() ||
                line.compare(line.size() - file.size(), file.size(), file) != 0)
                continue;
            std::istringstream fields(line);
            std::uintptr_t begin = 0, end = 0;
            char dash = 0;
            fields >> std::hex >> begin >> dash >> end;
            if (!library)
                library = LoadedLibrary{begin, end};
            library->begin_ = std::min(library->begin_, begin);
            library->end_ = std::max(library->end_, end);
        }
        return library;
    }

    bool contains(const void* address) const {
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        return at >= begin_ && at < end_;
    }

    // How many registered custom meta types have their interface in the library's range (only
    // the pointers are compared: the library may be gone).
    long metaTypesInside() const {
        const std::vector<QMetaType> types = ui::registeredCustomMetaTypes();
        return std::count_if(types.begin(), types.end(),
                             [this](const QMetaType& type) { return contains(type.iface()); });
    }

  private:
    LoadedLibrary(std::uintptr_t begin, std::uintptr_t end) : begin_(begin), end_(end) {}
    std::uintptr_t begin_, end_;
};
