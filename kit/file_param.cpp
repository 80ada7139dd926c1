// The file parameter: the acceptance rule, the file's timing through its importable, and its chunks.
#include "kit/file_param.h"

#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/contracts/file_handle.h"
#include "kit/importable.h"
#include "kit/tick_math.h"

FileParamC::FileParamC() : file_(nullptr), time_offset_(0), time_scale_(1.0f) {}

FileParamC::FileParamC(EditObjectI* original)
    : PlainParamI(original), file_(nullptr), time_offset_(0), time_scale_(1.0f)
{}

FileParamC::FileParamC(GizmoI* parent, const char* name, ClassFamilyC family_filter, ClassUidC uid_filter,
                       int id, uint32_t style)
    : PlainParamI(parent, name, id, style), file_(nullptr), family_filter_(family_filter),
      uid_filter_(uid_filter), time_offset_(0), time_scale_(1.0f)
{}

FileParamC* FileParamC::create_new(GizmoI* parent, const char* name, ClassFamilyC family_filter,
                                   ClassUidC uid_filter, int id, uint32_t style)
{
    return new FileParamC(parent, name, family_filter, uid_filter, id, style);
}

RootObjectI* FileParamC::create() { return new FileParamC(); }
EditObjectI* FileParamC::create_from(EditObjectI* original) { return new FileParamC(original); }

void FileParamC::copy(EditObjectI* source)
{
    FileParamC* other = static_cast<FileParamC*>(source);
    // A null or self source leaves everything unchanged.
    if (!other || other == this) return;
    take_base(*other);
    // The handle is shared with the source, not duplicated.
    file_ = other->file_;
    family_filter_ = other->family_filter_;
    uid_filter_ = other->uid_filter_;
    time_offset_ = other->time_offset_;
    time_scale_ = other->time_scale_;
}

void FileParamC::restore(EditObjectI* source) { copy(source); }

int FileParamC::save(ChunkWriterI* writer)
{
    int result = save_base(writer);
    // Without a file nothing more is written, so filters, offset and scale set on a file-less
    // parameter are not saved and keep their current values on load.
    if (!file_) return result;
    writer->begin_chunk(kChunkFile, kParamChunkVersion);
    const int32_t index = file_->get_file_index();
    // Sixteen bytes: the index's bit pattern, the family, then both halves of the uid; load reads
    // them back as 4 + 12 bytes in this order.
    const uint32_t stored[4] = {uint32_t(index), family_filter_.value, uid_filter_.a, uid_filter_.b};
    writer->write(stored, sizeof stored);
    writer->end_chunk();
    writer->begin_chunk(kChunkTiming, kParamChunkVersion);
    writer->write(&time_offset_, 4);
    // Only the scale write's result is returned; the offset write's result is dropped.
    result = writer->write(&time_scale_, 4);
    writer->end_chunk();
    return result;
}

int FileParamC::load(ChunkReaderC* reader)
{
    return load_param_chunks(reader, [this](uint32_t id, ChunkReaderC* level) -> int {
        if (id == kChunkFile) {
            int32_t index = 0;
            // The index's read result is not checked, and the patch is registered whatever was
            // read; file_ is filled in by the reader later.
            level->read(&index, 4);
            level->add_file_patch(&file_, index);
            uint32_t filters[3] = {family_filter_.value, uid_filter_.a, uid_filter_.b};
            const int result = level->read(filters, sizeof filters);
            // The filters change only on a full read, so a short chunk keeps the old filters while
            // the file patch stays registered.
            if (result == kChunkOk) {
                family_filter_ = ClassFamilyC(filters[0]);
                uid_filter_ = ClassUidC(filters[1], filters[2]);
            }
            return result;
        }
        if (id == kChunkTiming) {
            int32_t offset = time_offset_;
            float scale = time_scale_;
            level->read(&offset, 4);
            const int result = level->read(&scale, 4);
            // Offset and scale are taken together or not at all.
            if (result == kChunkOk) {
                time_offset_ = offset;
                time_scale_ = scale;
            }
            return result;
        }
        // Chunks of other ids are accepted and ignored.
        return kChunkOk;
    });
}

int FileParamC::get_type() { return kParamFile; }

int FileParamC::set_file(FileHandleC* file)
{
    bool accepted = true;
    // A null file always passes and clears the parameter.
    if (file) {
        ImportableI* importable = file->get_importable();
        accepted = importable != nullptr;
        // A null uid filter or a family filter of kFamilyNone lets any class through; each set
        // filter must match exactly.
        if (accepted && !uid_filter_.is_null()) accepted = importable->get_class_uid() == uid_filter_;
        if (accepted && family_filter_.value != kFamilyNone)
            accepted = importable->get_class_family() == family_filter_;
    }
    if (accepted) file_ = file;
    // The parent is told even when the file was refused, so the return value is the parent's
    // answer, not whether the file was taken.
    return notify_parent(0);
}

FileHandleC* FileParamC::get_file() { return file_; }
ClassFamilyC FileParamC::get_family_filter() { return family_filter_; }
ClassUidC FileParamC::get_uid_filter() { return uid_filter_; }
void FileParamC::set_family_filter(ClassFamilyC family) { family_filter_ = family; }
void FileParamC::set_uid_filter(ClassUidC uid) { uid_filter_ = uid; }
void FileParamC::set_time_offset(int offset) { time_offset_ = offset; }
void FileParamC::set_time_scale(float scale) { time_scale_ = scale; }
int FileParamC::get_time_offset() { return time_offset_; }
float FileParamC::get_time_scale() { return time_scale_; }

ImportableI* FileParamC::importable() const { return file_ ? file_->get_importable() : nullptr; }

int FileParamC::get_duration(TimeBaseC* time_base)
{
    ImportableI* source = importable();
    if (!source) return -1;
    // For example, a duration of 7 with scale 0.5 gives 3.5, returned as 3; with scale -0.5 it
    // gives -3.
    return truncate_to_int(float(source->get_duration(time_base)) * time_scale_);
}

double FileParamC::get_first_frame(int n)
{
    ImportableI* source = importable();
    // 0.0 also covers a file whose handle has no importable.
    return source ? source->get_first_frame(n) : 0.0;
}

double FileParamC::get_last_frame(int n)
{
    ImportableI* source = importable();
    return source ? source->get_last_frame(n) : 0.0;
}
