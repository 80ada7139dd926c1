// The demo document's top level, shared by the player that reads it and the host that writes it.
#pragma once

#include <cstdint>

// The document the player opens, relative to its working directory.
constexpr const char* kDocumentPath = "data/data01.dat";
// Every document starts with these 14 bytes.
constexpr const char kDocumentSignature[] = "QUORR|VELMORIX";
constexpr int kDocumentSignatureLength = 14;

// Top-level chunks, each read only in kDocumentChunkVersion.
constexpr uint32_t kDocumentChunkImportable = 0x1000;  // class id, class name, the importable's chunks
constexpr uint32_t kDocumentChunkScene = 0x2000;       // the composition's chunks
constexpr uint32_t kDocumentChunkMusic = 0x4000;       // music file name
constexpr uint32_t kDocumentChunkDevice = 0x5000;      // class id, class name, the device's chunks
constexpr uint32_t kDocumentChunkVersion = 0x10000;
