// Language dispatcher and translation tables.
#include "platform/ui/language.h"

#include <QMetaProperty>
#include <algorithm>

namespace ui {
namespace {

const MessageCaptions& platformCaptions() {
    static const MessageCaptions captions{"Confirm",
                                          "Error",
                                          "Information",
                                          "Warning",
                                          {{mrYes, "&Yes"},
                                           {mrNo, "&No"},
                                           {mrOk, "OK"},
                                           {mrCancel, "Cancel"},
                                           {mrAbort, "&Abort"},
                                           {mrRetry, "&Retry"},
                                           {mrIgnore, "&Ignore"},
                                           {mrAll, "&All"},
                                           {mrNoToAll, "N&o to All"},
                                           {mrYesToAll, "Yes to &All"},
                                           {mrHelp, "&Help"}}};
    return captions;
}

void fillFrom(MessageCaptions& target, const MessageCaptions& source) {
    for (auto [member, from] : {std::pair{&target.confirmation, &source.confirmation},
                                {&target.error, &source.error},
                                {&target.information, &source.information},
                                {&target.warning, &source.warning}})
        if (member->isEmpty())
            *member = *from;
    for (const auto& [button, caption] : source.buttons)
        if (target.buttons[button].isEmpty())
            target.buttons[button] = caption;
}

void setShownText(QObject* component, const QString& text) {
    const QMetaObject* meta = component->metaObject();
    for (const char* property : {"text", "title", "windowTitle"}) {
        if (meta->indexOfProperty(property) >= 0) {
            component->setProperty(property, text);
            return;
        }
    }
}

}  // namespace

QString MessageCaptions::button(ModalResult result) const {
    auto found = buttons.find(result);
    return found == buttons.end() ? QString() : found->second;
}

QString Translations::in(int language) const {
    const QString& text = language == Spanish   ? spanish
                          : language == English ? english
                                                : portuguese;
    return text.isEmpty() ? portuguese : text;
}

LanguageDispatcher& LanguageDispatcher::instance() {
    static LanguageDispatcher dispatcher;
    return dispatcher;
}

void LanguageDispatcher::setActiveLanguage(int language) {
    active_ = language;
    std::erase_if(tables_, [](const QPointer<TranslationTable>& t) { return t.isNull(); });
    const auto tables = tables_;
    for (const auto& table : tables)
        if (table)
            table->apply();
}

void LanguageDispatcher::setMessageCaptions(int language, const MessageCaptions& captions) {
    captions_[language] = captions;
}

MessageCaptions LanguageDispatcher::messageCaptions() const {
    MessageCaptions result;
    if (auto own = captions_.find(active_); own != captions_.end())
        result = own->second;
    if (auto portuguese = captions_.find(Portuguese); portuguese != captions_.end())
        fillFrom(result, portuguese->second);
    fillFrom(result, platformCaptions());
    return result;
}

void LanguageDispatcher::bind(TranslationTable* table) {
    tables_.emplace_back(table);
}

void LanguageDispatcher::unbind(TranslationTable* table) {
    std::erase_if(tables_, [table](const QPointer<TranslationTable>& t) {
        return t.isNull() || t.data() == table;
    });
}

TranslationTable::TranslationTable(QObject* owner, const QString& name)
    : QObject(owner), owner_(owner) {
    setObjectName(name);
    LanguageDispatcher::instance().bind(this);
}

TranslationTable::~TranslationTable() {
    LanguageDispatcher::instance().unbind(this);
}

void TranslationTable::setCaption(const QStringList& items, const Translations& texts) {
    for (const QString& item : items)
        captions_[item] = texts;
}

void TranslationTable::setText(const QString& id, const Translations& texts) {
    texts_[id] = texts;
}

QString TranslationTable::text(const QString& id) const {
    auto found = texts_.find(id);
    return found == texts_.end()
               ? QString()
               : found->second.in(LanguageDispatcher::instance().activeLanguage());
}

void TranslationTable::apply() {
    const int language = LanguageDispatcher::instance().activeLanguage();
    for (const auto& [item, texts] : captions_) {
        QObject* component =
            item == owner_->objectName() ? owner_ : owner_->findChild<QObject*>(item);
        if (component)
            setShownText(component, texts.in(language));
    }
}

}  // namespace ui
