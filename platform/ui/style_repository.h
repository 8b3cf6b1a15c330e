// A repository of named grid styles and of the style sheets that group them, kept by a window or
// a data module; each style and style sheet is a child of the repository named as it.
#pragma once

#include <QList>
#include <QObject>

namespace ui {

class TStyle : public QObject {
  public:
    TStyle(const QString& name, QObject* repository);
};

class TStyleSheet : public QObject {
  public:
    TStyleSheet(const QString& name, const QString& caption, QObject* repository);

    const QString& Caption() const { return caption_; }

  private:
    QString caption_;
};

class TStyleRepository : public QObject {
  public:
    explicit TStyleRepository(const QString& name);

    TStyle* AddStyle(const QString& name);
    TStyleSheet* AddStyleSheet(const QString& name, const QString& caption);

    // In the order they were added.
    const QList<TStyle*>& Styles() const { return styles_; }
    const QList<TStyleSheet*>& StyleSheets() const { return styleSheets_; }

  private:
    QList<TStyle*> styles_;
    QList<TStyleSheet*> styleSheets_;
};

}  // namespace ui
