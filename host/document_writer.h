// Writes a demo document: the signature, then the top-level chunks of imported files, the scene, the
// music file name and graphics devices, each object saving its own chunks.
#pragma once

#include "kit/chunk_writer.h"
#include "kit/class_id.h"
#include "kit/contracts/document_format.h"

class ImportableI;
class SceneC;

class DocumentWriterC {
public:
    // Writes through a writer already opened with the document signature.
    explicit DocumentWriterC(ChunkWriterI* writer) : writer_(writer) {}

    // An imported file: its class id and class name, then its own chunks. Files are numbered in the
    // order they are written.
    int write_importable(ImportableI* importable);
    int write_scene(SceneC* scene);
    int write_music(const char* file_name);
    // A graphics device by class id and name; our devices store no chunks of their own.
    int write_device(const ClassUidC& uid, const char* class_name);

private:
    ChunkWriterI* writer_;
};
