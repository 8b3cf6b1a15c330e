// Datasets: opening and reading, navigation, the edit cycle and the events around it (see
// dataset.h). Cached updates are in cached_updates.cpp.
#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/text.h"

namespace db {

namespace {

TFieldType typeOfColumn(ora::Kind kind) {
    switch (kind) {
        case ora::Kind::Number:
            return ftFloat;
        case ora::Kind::Date:
            return ftDateTime;
        case ora::Kind::Blob:
            return ftBlob;
        default:
            return ftString;
    }
}

std::vector<std::string> splitNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        auto end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string name = trim(list.substr(start, end - start));
        if (!name.empty())
            names.push_back(name);
        start = end + 1;
    }
    return names;
}

void fire(const TDataSet::Event& event, TDataSet& dataSet) {
    if (event)
        event(dataSet);
}

}  // namespace

TDataSet::TDataSet(std::string name) : Name(std::move(name)) {}

TDataSet::~TDataSet() {
    SetUpdateObject(nullptr);
    releaseRecords();
    if (database_)
        database_->detach(*this);
    for (auto* source : std::vector<TDataSource*>(sources_))
        source->SetDataSet(nullptr);
}

const FormatSettings& TDataSet::formatSettings() const {
    return database_ ? database_->formatSettings() : db::formatSettings();
}

void TDataSet::checkActive() const {
    if (state_ == dsInactive)
        throw EDatabaseError(errorPrefix() + "Cannot perform this operation on a closed dataset");
}

void TDataSet::checkEditing() const {
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(errorPrefix() + "Dataset not in edit or insert mode");
}

bool TDataSet::CanModify() const {
    return CachedUpdates || updateObject_ != nullptr;
}

void TDataSet::checkCanModify() const {
    if (!CanModify())
        throw EDatabaseError(errorPrefix() + "Cannot modify a read-only dataset");
}

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(errorPrefix() + "List index out of bounds (" + std::to_string(index) +
                             ")");
    return *fields_[static_cast<std::size_t>(index)];
}

TField* TDataSet::FindField(const std::string& name) const {
    for (const auto& field : fields_)
        if (sameText(field->FieldName, name))
            return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const std::string& name) const {
    if (auto* field = FindField(name))
        return *field;
    throw EDatabaseError(errorPrefix() + "Field '" + name + "' not found");
}

TField& TDataSet::AddField(std::unique_ptr<TField> field) {
    if (Active())
        throw EDatabaseError(errorPrefix() + "Cannot perform this operation on an open dataset");
    if (!declared_)
        fields_.clear();
    declared_ = true;
    if (FindField(field->FieldName))
        throw EDatabaseError(errorPrefix() + "Duplicate field name '" + field->FieldName + "'");
    field->dataSet_ = this;
    field->index_ = FieldCount();
    fields_.push_back(std::move(field));
    return *fields_.back();
}

void TDataSet::Open() {
    if (Active())
        return;
    fire(BeforeOpen, *this);
    auto cursor = openCursor();
    bindFields(cursor->columns());
    {
        const ScopeFailure release([this] { releaseRecords(); });
        read(*cursor);
    }
    database_ = &Database();
    database_->attach(*this);
    state_ = dsBrowse;
    current_ = 0;
    bof_ = true;
    eof_ = view_.empty();
    dataEvent(DataEvent::ActiveChanged);
    fire(AfterOpen, *this);
    // The handler may have given fields their display formats: the controls show them.
    if (AfterOpen && Active())
        dataEvent(DataEvent::DataSetChanged);
    fire(AfterScroll, *this);
}

void TDataSet::bindFields(const std::vector<ora::Column>& columns) {
    if (!declared_) {
        auto previous = std::move(fields_);
        fields_.clear();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string name = columns[i].name;
            for (int suffix = 1; FindField(name); ++suffix)
                name = columns[i].name + "_" + std::to_string(suffix);
            const TFieldType type = typeOfColumn(columns[i].kind);
            auto reused = std::find_if(previous.begin(), previous.end(), [&](const auto& field) {
                return field && field->FieldName == name && field->DataType() == type;
            });
            std::unique_ptr<TField> field =
                reused != previous.end() ? std::move(*reused) : createField(type);
            field->FieldName = name;
            field->dataSet_ = this;
            field->index_ = field->column_ = field->slot_ = static_cast<int>(i);
            fields_.push_back(std::move(field));
        }
        slots_ = static_cast<int>(columns.size());
        return;
    }
    int slot = 0;
    for (auto& field : fields_) {
        field->column_ = field->slot_ = -1;
        if (field->FieldKind == fkData) {
            auto column = std::find_if(columns.begin(), columns.end(), [&](const ora::Column& c) {
                return sameText(c.name, field->FieldName);
            });
            if (column == columns.end())
                throw EDatabaseError(errorPrefix() + "Field '" + field->FieldName + "' not found");
            field->column_ = static_cast<int>(column - columns.begin());
        }
        if (field->FieldKind != fkLookup)
            field->slot_ = slot++;
    }
    slots_ = slot;
}

void TDataSet::read(ora::Cursor& cursor) {
    releaseRecords();
    struct Place {
        std::size_t slot, column;
    };
    std::vector<Place> places;
    for (const auto& field : fields_)
        if (field->column_ >= 0)
            places.push_back(
                {static_cast<std::size_t>(field->slot_), static_cast<std::size_t>(field->column_)});
    const bool calculated =
        OnCalcFields && std::any_of(fields_.begin(), fields_.end(),
                                    [](const auto& f) { return f->FieldKind == fkCalculated; });
    while (cursor.next()) {
        Record* record = newRecord();
        records_.push_back(record);
        record->values.resize(static_cast<std::size_t>(slots_));
        for (const Place& place : places)
            copyIntoStorage(cursor.value(place.column), record->values[place.slot]);
        if (calculated)
            recalc(record->values);
        view_.push_back(record);
    }
    storage_.trim();
}

TDataSet::Record* TDataSet::newRecord() {
    std::pmr::polymorphic_allocator<Record> allocator(&storage_);
    return allocator.new_object<Record>(&storage_);
}

void TDataSet::copyIntoStorage(const ora::Value& value, ora::Value& into) {
    if (value.kind() != ora::Kind::Text) {
        into = value;
        return;
    }
    const std::string_view text = value.text();
    auto* characters = static_cast<char*>(storage_.allocate(text.size(), 1));
    std::copy(text.begin(), text.end(), characters);
    into.setBorrowedText({characters, text.size()});
}

void TDataSet::dropRecord(Record* record) {
    records_.erase(std::find(records_.begin(), records_.end(), record));
    std::destroy_at(record);
}

void TDataSet::releaseRecords() {
    forgetTentative();
    view_.clear();
    for (Record* record : records_)
        std::destroy_at(record);
    records_.clear();
    storage_.clear();
    inserted_ = nullptr;
}

void TDataSet::Close() {
    if (!Active())
        return;
    fire(BeforeClose, *this);
    state_ = dsInactive;
    releaseRecords();
    editBuffer_.clear();
    modified_ = false;
    bof_ = eof_ = true;
    for (auto& field : fields_)
        field->column_ = -1;
    if (database_)
        database_->detach(*this);
    database_ = nullptr;
    dataEvent(DataEvent::ActiveChanged);
    fire(AfterClose, *this);
}

void TDataSet::recalc(Values& values) {
    if (!OnCalcFields)
        return;
    bool any = false;
    for (const auto& field : fields_) {
        if (field->FieldKind != fkCalculated)
            continue;
        values[static_cast<std::size_t>(field->slot_)] = ora::Value();
        any = true;
    }
    if (!any)
        return;
    const ScopeExit restore([this, state = state_] {
        state_ = state;
        calcValues_ = nullptr;
    });
    state_ = dsCalcFields;
    calcValues_ = &values;
    OnCalcFields(*this);
}

const TDataSet::Values* TDataSet::activeValues() const {
    if (applying_)
        return &applying_->values;
    if (calcValues_)
        return calcValues_;
    if (state_ == dsEdit || state_ == dsInsert)
        return &editBuffer_;
    if (state_ == dsInactive || view_.empty())
        return nullptr;
    return &view_[current_]->values;
}

ora::Value TDataSet::fieldValue(const TField& field, const Values* values) const {
    if (field.FieldKind == fkLookup)
        return lookupValue(field, values);
    if (!values || field.slot_ < 0)
        return {};
    return (*values)[static_cast<std::size_t>(field.slot_)];
}

ora::Value TDataSet::oldValue(const TField& field) const {
    checkActive();
    const Record* record = applying_;
    if (!record) {
        if (state_ == dsInsert || view_.empty())
            return {};
        record = view_[current_];
    }
    if (record->status == usInserted)
        return {};
    return fieldValue(field, record->original ? record->original.get() : &record->values);
}

ora::Value TDataSet::lookupValue(const TField& field, const Values* values) const {
    const TDataSet* list = field.LookupDataSet;
    if (!list || !list->Active() || !values)
        return {};
    const auto keys = splitNames(field.KeyFields);
    const auto listKeys = splitNames(field.LookupKeyFields);
    if (keys.empty() || keys.size() != listKeys.size())
        return {};
    std::vector<ora::Value> wanted;
    for (const auto& key : keys) {
        wanted.push_back(fieldValue(FieldByName(key), values));
        if (wanted.back().isNull())
            return {};
    }
    const TField& result = list->FieldByName(field.LookupResultField);
    for (const auto* row : list->view_) {
        bool match = true;
        for (std::size_t i = 0; i < listKeys.size() && match; ++i)
            match = list->fieldValue(list->FieldByName(listKeys[i]), &row->values) == wanted[i];
        if (match)
            return list->fieldValue(result, &row->values);
    }
    return {};
}

void TDataSet::setFieldValue(TField& field, ora::Value value) {
    checkActive();
    if (field.FieldKind == fkCalculated && calcValues_) {
        (*calcValues_)[static_cast<std::size_t>(field.slot_)] = std::move(value);
        return;
    }
    checkEditing();
    if (field.ReadOnly)
        throw EDatabaseError(errorPrefix() + "Field '" + field.FieldName + "' cannot be modified");
    if (field.FieldKind == fkLookup) {
        // choosing a value of the list sets the key fields to that row's keys
        const auto keys = splitNames(field.KeyFields);
        const auto listKeys = splitNames(field.LookupKeyFields);
        TDataSet* list = field.LookupDataSet;
        if (!list || !list->Active() || keys.size() != listKeys.size())
            throw EDatabaseError(errorPrefix() + "Lookup list of field '" + field.FieldName +
                                 "' is not open");
        const TField& result = list->FieldByName(field.LookupResultField);
        const Record* chosen = nullptr;
        for (const auto* row : list->view_)
            if (!value.isNull() && list->fieldValue(result, &row->values) == value) {
                chosen = row;
                break;
            }
        if (!value.isNull() && !chosen)
            throw EDatabaseError(errorPrefix() + "Value not in the lookup list of field '" +
                                 field.FieldName + "'");
        for (std::size_t i = 0; i < keys.size(); ++i)
            FieldByName(keys[i]).SetValue(
                chosen ? list->fieldValue(list->FieldByName(listKeys[i]), &chosen->values)
                       : ora::Value());
        return;
    }
    editBuffer_[static_cast<std::size_t>(field.slot_)] = std::move(value);
    if (auto* blob = dynamic_cast<TBlobField*>(&field))
        blob->Modified = true;
    modified_ = true;
    if (field.OnChange)
        field.OnChange(field);
    recalc(editBuffer_);
    dataEvent(DataEvent::RecordChanged, &field);
}

ora::Value TDataSet::valueAt(const TField& field, int recNo) const {
    checkActive();
    if (recNo < 1 || recNo > static_cast<int>(view_.size()))
        throw EDatabaseError(errorPrefix() + "Record " + std::to_string(recNo) + " out of range");
    const std::size_t index = static_cast<std::size_t>(recNo - 1);
    const bool editing = (state_ == dsEdit || state_ == dsInsert) && index == current_;
    return fieldValue(field, editing ? &editBuffer_ : &view_[index]->values);
}

void TDataSet::beginScroll() {
    fire(BeforeScroll, *this);
}

void TDataSet::endScroll(int distance) {
    clearBlobFlags();
    dataEvent(DataEvent::DataSetScrolled, nullptr, distance);
    fire(AfterScroll, *this);
}

void TDataSet::clearBlobFlags() {
    for (auto& field : fields_)
        if (auto* blob = dynamic_cast<TBlobField*>(field.get()))
            blob->Modified = false;
}

void TDataSet::First() {
    checkActive();
    CheckBrowseMode();
    beginScroll();
    const int distance = -static_cast<int>(current_);
    current_ = 0;
    bof_ = true;
    eof_ = view_.empty();
    endScroll(distance);
}

int TDataSet::MoveBy(int distance) {
    checkActive();
    CheckBrowseMode();
    beginScroll();
    int moved = 0;
    if (distance > 0 && !eof_ && !view_.empty()) {
        const int ahead = static_cast<int>(view_.size() - 1 - current_);
        moved = std::min(distance, ahead);
        if (moved < distance)
            eof_ = true;
        if (moved > 0)
            bof_ = false;
    } else if (distance < 0 && !bof_ && !view_.empty()) {
        const int behind = static_cast<int>(current_);
        moved = -std::min(-distance, behind);
        if (-moved < -distance)
            bof_ = true;
        if (moved < 0)
            eof_ = false;
    }
    current_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(current_) + moved);
    endScroll(moved);
    return moved;
}

int TDataSet::RecNo() const {
    if (!Active() || view_.empty())
        return 0;
    return static_cast<int>(current_) + 1;
}

void TDataSet::SetRecNo(int recNo) {
    checkActive();
    CheckBrowseMode();
    if (view_.empty())
        return;
    moveTo(static_cast<std::size_t>(std::clamp(recNo, 1, static_cast<int>(view_.size())) - 1));
}

void TDataSet::moveTo(std::size_t row) {
    beginScroll();
    const int distance = static_cast<int>(row) - static_cast<int>(current_);
    current_ = row;
    bof_ = eof_ = false;
    endScroll(distance);
}

int TDataSet::RecordCount() const {
    if (!Active())
        return 0;
    return static_cast<int>(view_.size()) - (inserted_ ? 1 : 0);
}

bool TDataSet::IsEmpty() const {
    return RecordCount() == 0 && state_ != dsInsert;
}

void TDataSet::CheckBrowseMode() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    dataEvent(DataEvent::UpdateData);
    if (modified_)
        Post();
    else
        Cancel();
}

void TDataSet::Edit() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    if (view_.empty()) {
        Insert();
        return;
    }
    checkCanModify();
    fire(BeforeEdit, *this);
    editBuffer_ = view_[current_]->values;
    modified_ = false;
    state_ = dsEdit;
    dataEvent(DataEvent::StateChanged);
    fire(AfterEdit, *this);
}

void TDataSet::Insert() {
    checkActive();
    CheckBrowseMode();
    insertAt(view_.empty() ? 0 : current_);
}

void TDataSet::Append() {
    checkActive();
    CheckBrowseMode();
    insertAt(view_.size());
}

void TDataSet::insertAt(std::size_t position) {
    checkCanModify();
    fire(BeforeInsert, *this);
    beginScroll();
    Record* record = newRecord();
    record->values.resize(static_cast<std::size_t>(slots_));
    record->status = usInserted;
    records_.insert(position < view_.size()
                        ? std::find(records_.begin(), records_.end(), view_[position])
                        : records_.end(),
                    record);
    inserted_ = record;
    view_.insert(view_.begin() + static_cast<std::ptrdiff_t>(position), inserted_);
    current_ = position;
    bof_ = eof_ = false;
    editBuffer_ = inserted_->values;
    state_ = dsInsert;
    {
        const ScopeFailure cancel([this] { Cancel(); });
        fire(OnNewRecord, *this);
        recalc(editBuffer_);
    }
    modified_ = false;
    dataEvent(DataEvent::DataSetChanged);
    dataEvent(DataEvent::StateChanged);
    fire(AfterInsert, *this);
    endScroll(0);
}

void TDataSet::Post() {
    checkActive();
    checkEditing();
    dataEvent(DataEvent::UpdateData);
    fire(BeforePost, *this);
    Record& record = *view_[current_];
    const bool inserting = state_ == dsInsert;
    if (!CachedUpdates) {
        applyNow(inserting ? ukInsert : ukModify, record);
        record.status = usUnmodified;
        record.original.reset();
    } else if (!inserting) {
        if (record.applied) {
            // written already: what the database holds now is the old value of this change
            record.applied = false;
            record.original.reset();
            record.status = usUnmodified;
            tentative_.erase(std::remove(tentative_.begin(), tentative_.end(), &record),
                             tentative_.end());
        }
        if (record.status == usUnmodified) {
            record.original = std::make_unique<Values>(record.values);
            record.status = usModified;
        }
    }
    record.values = std::move(editBuffer_);
    editBuffer_.clear();
    inserted_ = nullptr;
    state_ = dsBrowse;
    modified_ = false;
    clearBlobFlags();
    recalc(record.values);
    dataEvent(DataEvent::StateChanged);
    dataEvent(DataEvent::DataSetChanged);
    fire(AfterPost, *this);
}

void TDataSet::Cancel() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    fire(BeforeCancel, *this);
    if (state_ == dsInsert && inserted_) {
        removeFromView(inserted_);
        dropRecord(inserted_);
        inserted_ = nullptr;
    }
    editBuffer_.clear();
    state_ = dsBrowse;
    modified_ = false;
    clearBlobFlags();
    dataEvent(DataEvent::StateChanged);
    dataEvent(DataEvent::DataSetChanged);
    fire(AfterCancel, *this);
}

void TDataSet::removeFromView(Record* record) {
    auto it = std::find(view_.begin(), view_.end(), record);
    if (it == view_.end())
        return;
    view_.erase(it);
    if (current_ >= view_.size())
        current_ = view_.empty() ? 0 : view_.size() - 1;
    bof_ = eof_ = view_.empty();
}

void TDataSet::Delete() {
    checkActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (view_.empty())
        throw EDatabaseError(errorPrefix() + "Cannot perform this operation on an empty dataset");
    checkCanModify();
    fire(BeforeDelete, *this);
    beginScroll();
    if (state_ == dsEdit) {
        editBuffer_.clear();
        state_ = dsBrowse;
        modified_ = false;
    }
    Record* record = view_[current_];
    if (!CachedUpdates)
        applyNow(ukDelete, *record);
    removeFromView(record);
    if (!CachedUpdates || record->status == usInserted) {
        tentative_.erase(std::remove(tentative_.begin(), tentative_.end(), record),
                         tentative_.end());
        dropRecord(record);
    } else {
        if (record->applied) {
            record->applied = false;
            record->original.reset();
            tentative_.erase(std::remove(tentative_.begin(), tentative_.end(), record),
                             tentative_.end());
        }
        record->status = usDeleted;
    }
    clearBlobFlags();
    dataEvent(DataEvent::StateChanged);
    dataEvent(DataEvent::DataSetChanged);
    fire(AfterDelete, *this);
    endScroll(0);
}

void TDataSet::dataEvent(DataEvent event, TField* field, int distance) {
    for (auto* source : std::vector<TDataSource*>(sources_))
        source->notify(event, field, distance);
}

void TDataSet::addSource(TDataSource& source) {
    sources_.push_back(&source);
}

void TDataSet::removeSource(TDataSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

}  // namespace db
