// The demo installations that benchmarks compare, one of each size, made once on first use.
#pragma once

#include <map>
#include <memory>

#include "server/demo.h"

namespace bench {

inline std::shared_ptr<ora::Installation> demoInstallation(server::DemoSize size) {
    static std::map<server::DemoSize, std::shared_ptr<ora::Installation>> made;
    auto& installation = made[size];
    if (!installation)
        installation = server::inMemoryDemoInstallation(size);
    return installation;
}

}  // namespace bench
