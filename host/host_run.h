// The host's run from its arguments to its exit code: it opens its session, loads the module,
// hands the session over and runs headless or opens its window. A failure that ends the run is
// told on standard error and, in the windows mode, in an error box too: a user who started the
// host from a menu sees no standard error.
#pragma once

#include <QApplication>
#include <QStringList>

int runHost(QApplication& application, const QStringList& arguments);
