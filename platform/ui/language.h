// The language dispatcher and the translation tables bound to it. Each window owns one table of
// captions (by component name) and texts (by id) in Portuguese, Spanish and English; switching
// the dispatcher's language re-captions every bound window at once. An empty cell keeps the
// Portuguese text. The dispatcher also holds the message-box captions per language.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/ui/modal_result.h"

namespace ui {

enum Language { Portuguese = 1, Spanish = 2, English = 3 };

// Titles and button captions of message boxes in one language.
struct MessageCaptions {
    QString confirmation, error, information, warning;
    std::map<ModalResult, QString> buttons;
    QString button(ModalResult result) const;
};

// Three texts of one entry; an empty one falls back to the Portuguese text.
struct Translations {
    QString portuguese, spanish, english;
    QString in(int language) const;
};

class TranslationTable;

class LanguageDispatcher {
  public:
    static LanguageDispatcher& instance();

    int activeLanguage() const { return active_; }
    // Any number is taken; numbers outside 1 to 3 show the Portuguese texts.
    void setActiveLanguage(int language);

    // Message-box captions for one language; empty members take the Portuguese ones, and those
    // left empty there take the platform's English defaults.
    void setMessageCaptions(int language, const MessageCaptions& captions);
    MessageCaptions messageCaptions() const;

    void bind(TranslationTable* table);
    void unbind(TranslationTable* table);

  private:
    LanguageDispatcher() = default;
    int active_ = Portuguese;
    std::map<int, MessageCaptions> captions_;
    std::vector<QPointer<TranslationTable>> tables_;
};

class TranslationTable : public QObject {
    Q_OBJECT
  public:
    // The table re-captions the components of owner (found by name; owner's own name for its
    // window title).
    TranslationTable(QObject* owner, const QString& name);
    ~TranslationTable() override;

    // The caption of each named component; replaces earlier rows of those components.
    void setCaption(const QStringList& items, const Translations& texts);
    void setText(const QString& id, const Translations& texts);

    QString text(const QString& id) const;  // in the active language

    // Puts the captions of the active language on the owner's components.
    void apply();

  private:
    QObject* owner_;
    std::map<QString, Translations> captions_;
    std::map<QString, Translations> texts_;
};

}  // namespace ui
