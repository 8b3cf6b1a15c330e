// Data sources and data links (see data_source.h).
#include "platform/db/data_source.h"

#include <algorithm>

#include "platform/db/dataset.h"

namespace db {

TDataLink::~TDataLink() {
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == source_)
        return;
    if (source_) {
        auto& links = source_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    source_ = source;
    if (source_)
        source_->links_.push_back(this);
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

bool TDataLink::Edit() {
    auto* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return false;
    if (source_->AutoEdit && dataSet->State() == dsBrowse)
        dataSet->Edit();
    return dataSet->State() == dsEdit || dataSet->State() == dsInsert;
}

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    for (auto* link : std::vector<TDataLink*>(links_))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->removeSource(*this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->addSource(*this);
    notify(DataEvent::ActiveChanged, nullptr, 0);
}

void TDataSource::notify(DataEvent event, TField* field, int distance) {
    if (!Enabled)
        return;
    for (auto* link : std::vector<TDataLink*>(links_)) {
        if (std::find(links_.begin(), links_.end(), link) == links_.end())
            continue;
        switch (event) {
            case DataEvent::ActiveChanged:
                link->ActiveChanged();
                break;
            case DataEvent::StateChanged:
                link->EditingChanged();
                break;
            case DataEvent::DataSetChanged:
                link->DataSetChanged();
                break;
            case DataEvent::DataSetScrolled:
                link->DataSetScrolled(distance);
                break;
            case DataEvent::RecordChanged:
                link->RecordChanged(field);
                break;
            case DataEvent::UpdateData:
                link->UpdateData();
                break;
        }
    }
    switch (event) {
        case DataEvent::ActiveChanged:
        case DataEvent::StateChanged:
            if (OnStateChange)
                OnStateChange(*this);
            if (event == DataEvent::ActiveChanged && OnDataChange)
                OnDataChange(*this, nullptr);
            break;
        case DataEvent::UpdateData:
            if (OnUpdateData)
                OnUpdateData(*this);
            break;
        default:
            if (OnDataChange)
                OnDataChange(*this, field);
            break;
    }
}

}  // namespace db
