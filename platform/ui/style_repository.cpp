// Grid styles and style sheets as children of their repository.
#include "platform/ui/style_repository.h"

namespace ui {

TStyle::TStyle(const QString& name, QObject* repository) : QObject(repository) {
    setObjectName(name);
}

TStyleSheet::TStyleSheet(const QString& name, const QString& caption, QObject* repository)
    : QObject(repository), caption_(caption) {
    setObjectName(name);
}

TStyleRepository::TStyleRepository(const QString& name) {
    setObjectName(name);
}

TStyle* TStyleRepository::AddStyle(const QString& name) {
    return styles_.emplace_back(new TStyle(name, this));
}

TStyleSheet* TStyleRepository::AddStyleSheet(const QString& name, const QString& caption) {
    return styleSheets_.emplace_back(new TStyleSheet(name, caption, this));
}

}  // namespace ui
