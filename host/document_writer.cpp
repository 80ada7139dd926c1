// Writing a demo document's top-level chunks.
#include "host/document_writer.h"

#include "kit/importable.h"
#include "kit/param_chunk_io.h"
#include "player/scene.h"

int DocumentWriterC::write_importable(ImportableI* importable)
{
    // The payload is the class id's two four-byte parts as stored in memory, the class name cut to
    // kStoredNameLength, then the importable's own data.
    writer_->begin_chunk(kDocumentChunkImportable, kDocumentChunkVersion);
    const ClassUidC uid = importable->get_class_uid();
    writer_->write(&uid.a, 4);
    writer_->write(&uid.b, 4);
    write_cut_string(writer_, importable->get_class_name(), kStoredNameLength);
    // The save result is returned. Failures in the id or name writes show only in the writer's
    // sticky state.
    const int result = importable->save(writer_);
    writer_->end_chunk();
    return result;
}

int DocumentWriterC::write_scene(SceneC* scene)
{
    writer_->begin_chunk(kDocumentChunkScene, kDocumentChunkVersion);
    const int result = scene->save(writer_);
    writer_->end_chunk();
    return result;
}

int DocumentWriterC::write_music(const char* file_name)
{
    writer_->begin_chunk(kDocumentChunkMusic, kDocumentChunkVersion);
    // The music chunk holds just the file name, cut like the class names.
    const int result = write_cut_string(writer_, file_name, kStoredNameLength);
    writer_->end_chunk();
    return result;
}

int DocumentWriterC::write_device(const ClassUidC& uid, const char* class_name)
{
    writer_->begin_chunk(kDocumentChunkDevice, kDocumentChunkVersion);
    // The layout is the same as an importable chunk's first fields, with no data after the name.
    writer_->write(&uid.a, 4);
    writer_->write(&uid.b, 4);
    const int result = write_cut_string(writer_, class_name, kStoredNameLength);
    writer_->end_chunk();
    return result;
}
