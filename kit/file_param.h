// FileParamC: the file parameter (type 7): a reference to one of the document's imported files, filtered
// by class id and family, with a time offset and a time scale.
#pragma once

#include "kit/class_id.h"
#include "kit/plain_param.h"

class FileHandleC;
class ImportableI;
class TimeBaseC;

// The order of the virtual operations is the contract between modules; do not reorder.
class FileParamC : public PlainParamI {
public:
    // File index and filters; written only when a file is set.
    static constexpr uint32_t kChunkFile = 0x8000;
    // Time offset and time scale; after kChunkFile, only when a file is set.
    static constexpr uint32_t kChunkTiming = 0x8001;

    // No file, null filters, offset 0, scale 1.
    FileParamC();
    explicit FileParamC(EditObjectI* original);
    FileParamC(GizmoI* parent, const char* name, ClassFamilyC family_filter, ClassUidC uid_filter, int id,
               uint32_t style);
    static FileParamC* create_new(GizmoI* parent, const char* name, ClassFamilyC family_filter,
                                  ClassUidC uid_filter, int id, uint32_t style);

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // copy and restore alike: the base part, the file pointer (shared), filters, offset and scale.
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    // The base chunk; with a file, its index and filters, then offset and scale.
    int save(ChunkWriterI* writer) override;
    // Registers the file field with the reader for patching once the document is read; the field itself
    // is left alone until then.
    int load(ChunkReaderC* reader) override;
    int get_type() override;

    // Takes a null file, or one whose importable passes both filters; keeps the current file otherwise.
    // The group is told (id, 0) either way; its answer.
    virtual int set_file(FileHandleC* file);
    virtual FileHandleC* get_file();
    virtual ClassFamilyC get_family_filter();
    virtual ClassUidC get_uid_filter();
    // The current file stays even when it no longer passes.
    virtual void set_family_filter(ClassFamilyC family);
    virtual void set_uid_filter(ClassUidC uid);
    // Kept, copied and saved for the authoring host; not applied.
    virtual void set_time_offset(int offset);
    virtual void set_time_scale(float scale);
    virtual int get_time_offset();
    virtual float get_time_scale();
    // The importable's duration times the scale, truncated toward zero; -1 without file or importable.
    virtual int get_duration(TimeBaseC* time_base);
    // The importable's first and last frames; 0.0 without file or importable.
    virtual double get_first_frame(int n);
    virtual double get_last_frame(int n);

private:
    ImportableI* importable() const;

    FileHandleC* file_;
    ClassFamilyC family_filter_;
    ClassUidC uid_filter_;
    int time_offset_;
    float time_scale_;
};
