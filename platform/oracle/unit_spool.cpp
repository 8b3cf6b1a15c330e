// The spool of a block's units: each unit is a record of its place and of the sizes of its
// keyword and text, followed by whether it is a block's and by their bytes. Records gather in a
// buffer; past kHeldBytes it is written to an anonymous temporary file, which is read back a buffer
// at a time.
#include "platform/oracle/unit_spool.h"

#include <cstdint>
#include <cstring>

#include "platform/oracle/server.h"

namespace ora {

namespace {

constexpr std::size_t kHeldBytes = 256 << 10;

// Without padding: every byte written is a field's.
struct Record {
    std::uint64_t offset, keywordSize, textSize;
    std::int32_t line, column;
};

Error spoolFailure() {
    return Error(1652, "unable to extend temp segment: cannot write the block's temporary file");
}

}  // namespace

void UnitSpool::append(const ScriptUnit& unit) {
    const Record record{unit.offset, unit.keyword.size(), unit.text.size(), unit.line, unit.column};
    buffer_.append(reinterpret_cast<const char*>(&record), sizeof record);
    buffer_ += unit.block ? 'B' : 'S';
    buffer_ += unit.keyword;
    buffer_ += unit.text;
    if (buffer_.size() > kHeldBytes)
        spill();
}

void UnitSpool::spill() {
    if (!file_)
        file_.reset(std::tmpfile());
    if (!file_ || std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size())
        throw spoolFailure();
    buffer_.clear();
}

bool UnitSpool::hold(std::size_t bytes) {
    if (buffer_.size() - read_ >= bytes)
        return true;
    if (!file_)
        return false;
    buffer_.erase(0, read_);
    read_ = 0;
    const std::size_t missing = bytes - buffer_.size();
    const std::size_t wanted = missing > kHeldBytes ? missing : kHeldBytes;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + wanted);
    const std::size_t got = std::fread(buffer_.data() + had, 1, wanted, file_.get());
    buffer_.resize(had + got);
    return got >= missing;
}

std::optional<ScriptUnit> UnitSpool::next() {
    if (!reading_) {
        reading_ = true;
        if (file_) {
            spill();
            if (std::fflush(file_.get()) != 0)
                throw spoolFailure();
            std::rewind(file_.get());
        }
    }
    Record record;
    if (!hold(sizeof record))
        return std::nullopt;
    std::memcpy(&record, buffer_.data() + read_, sizeof record);
    read_ += sizeof record;
    if (!hold(1 + record.keywordSize + record.textSize))
        throw spoolFailure();
    ScriptUnit unit;
    unit.block = buffer_[read_++] == 'B';
    unit.offset = record.offset;
    unit.line = record.line;
    unit.column = record.column;
    unit.keyword.assign(buffer_, read_, record.keywordSize);
    read_ += record.keywordSize;
    unit.text.assign(buffer_, read_, record.textSize);
    read_ += record.textSize;
    return unit;
}

}  // namespace ora
