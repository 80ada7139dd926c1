// The chunk reader: nested chunks read from a file with sticky result codes, plus patches and error texts.
#include "player/chunk_reader.h"

#include <cstring>

#include "kit/le_bytes.h"

namespace {

constexpr int64_t kHeaderBytes = 12;

}  // namespace

FileChunkReaderC::FileChunkReaderC(ClassRegistryC* registry) : registry_(registry) {}

FileChunkReaderC::~FileChunkReaderC() { close(); }

int FileChunkReaderC::open(const char* path, const void* signature, int length)
{
    if (file_) return kChunkNothingOpen;
    if (!path) return kChunkNothingOpen;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return kChunkNothingOpen;

    bool match = length >= 0;
    if (match && length > 0) {
        std::vector<unsigned char> stored(static_cast<size_t>(length));
        match = std::fread(stored.data(), 1, stored.size(), file) == stored.size() && signature &&
                std::memcmp(stored.data(), signature, stored.size()) == 0;
    }
    long size = -1;
    if (match && std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (!match || size < 0 || std::fseek(file, long(length), SEEK_SET) != 0) {
        std::fclose(file);
        return kChunkBadSignature;
    }
    file_ = file;
    file_size_ = size;
    position_ = length;
    hit_end_of_file_ = false;
    chunks_.clear();
    return kChunkOk;
}

int FileChunkReaderC::close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
    chunks_.clear();
    file_size_ = 0;
    position_ = 0;
    hit_end_of_file_ = false;
    return kChunkOk;
}

int FileChunkReaderC::open_chunk()
{
    if (state_ != kChunkOk) return state_;
    if (!file_) return kChunkNothingOpen;
    if (!chunks_.empty() && position_ >= chunks_.back().end) return kChunkEnd;
    if (hit_end_of_file_) return kChunkEndOfFile;

    unsigned char header[kHeaderBytes];
    // A header cut short by the end of the file is not sticky: the next call reports the end of the file.
    if (!read_bytes(header, kHeaderBytes)) return kChunkReadError;

    OpenChunk chunk;
    chunk.id = le_u32(header);
    chunk.version = le_u32(header + 4);
    const uint32_t size = le_u32(header + 8);
    // A size that cannot hold its own header, or an end outside the parent or the file, would make the
    // loaders walk bytes that belong to someone else (or loop without moving): the data is broken.
    if (size < kHeaderBytes) return fail();
    chunk.data_size = size - uint32_t(kHeaderBytes);
    chunk.end = position_ + int64_t(chunk.data_size);
    if (chunk.end > file_size_) return fail();
    if (!chunks_.empty() && chunk.end > chunks_.back().end) return fail();
    chunks_.push_back(chunk);
    return kChunkOk;
}

uint32_t FileChunkReaderC::get_chunk_id() { return chunks_.empty() ? 0 : chunks_.back().id; }

uint32_t FileChunkReaderC::get_chunk_version() { return chunks_.empty() ? 0 : chunks_.back().version; }

uint32_t FileChunkReaderC::get_chunk_size() { return chunks_.empty() ? 0 : chunks_.back().data_size; }

int FileChunkReaderC::get_depth() { return int(chunks_.size()); }

int FileChunkReaderC::pop_chunk()
{
    if (state_ != kChunkOk) return state_;
    if (!file_ || chunks_.empty()) return kChunkNothingOpen;
    // Every pushed end lies inside the file, so the seek never leaves it.
    if (!seek_to(chunks_.back().end)) return fail();
    chunks_.pop_back();
    return kChunkOk;
}

int FileChunkReaderC::close_chunk()
{
    if (state_ != kChunkOk) return state_;
    if (!file_ || chunks_.empty()) return kChunkNothingOpen;
    const int popped = pop_chunk();
    if (popped != kChunkOk) return popped;
    if (position_ >= file_size_) state_ = kChunkEnd;
    return kChunkOk;
}

int FileChunkReaderC::read(void* buffer, int bytes)
{
    if (state_ != kChunkOk) return state_;
    if (!file_ || chunks_.empty()) return kChunkNothingOpen;
    if (bytes < 0 || (bytes > 0 && !buffer)) return fail();
    if (!read_bytes(buffer, bytes)) return fail();
    return kChunkOk;
}

int FileChunkReaderC::read_string(char* buffer) { return read_string_bounded(buffer, kMaxString + 1); }

int FileChunkReaderC::get_state() { return state_; }

void FileChunkReaderC::add_file_patch(FileHandleC** slot, int file_index)
{
    patches_.push_back({slot, file_index});
}

int FileChunkReaderC::get_patch_count() { return int(patches_.size()); }

FileHandleC** FileChunkReaderC::get_patch_slot(int index)
{
    return index >= 0 && index < get_patch_count() ? patches_[size_t(index)].slot : nullptr;
}

int FileChunkReaderC::get_patch_file_index(int index)
{
    return index >= 0 && index < get_patch_count() ? patches_[size_t(index)].file_index : -1;
}

ClassRegistryC* FileChunkReaderC::get_registry() { return registry_; }

int FileChunkReaderC::get_error_count() { return int(errors_.size()); }

const char* FileChunkReaderC::get_error_text(int index)
{
    return index >= 0 && index < get_error_count() ? errors_[size_t(index)].c_str() : nullptr;
}

void FileChunkReaderC::add_error(const char* text) { errors_.emplace_back(text ? text : ""); }

bool FileChunkReaderC::read_bytes(void* buffer, int64_t bytes)
{
    if (bytes == 0) return true;
    const size_t got = std::fread(buffer, 1, size_t(bytes), file_);
    position_ += int64_t(got);
    if (int64_t(got) != bytes) {
        hit_end_of_file_ = true;
        return false;
    }
    return true;
}

bool FileChunkReaderC::seek_to(int64_t position)
{
    if (position < 0 || position > file_size_) return false;
    // A loader that read its chunk to the end is already there: no need to go through the stream.
    if (position == position_ && !hit_end_of_file_) return true;
    if (std::fseek(file_, long(position), SEEK_SET) != 0) return false;
    // Seeking clears the end-of-file mark, as a stream does.
    hit_end_of_file_ = false;
    position_ = position;
    return true;
}

int FileChunkReaderC::fail()
{
    state_ = kChunkReadError;
    return state_;
}
