// The Qt application that benchmarks measuring or drawing text or showing windows need, on the
// offscreen platform unless the environment names another, created once on first use.
#pragma once

#include <QApplication>

namespace bench {

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

}  // namespace bench
