// The player's objects that modules are handed (the file-backed chunk reader, a file handle, the device
// list), made for tools and tests outside the player and seen only through their contracts.
#pragma once

#include <memory>

#include "kit/contracts/chunk_reader.h"
#include "kit/contracts/device_list.h"
#include "kit/contracts/file_handle.h"

// A closed reader; objects it loads create their sub-objects through `registry` (null: none).
std::unique_ptr<ChunkReaderC> make_chunk_file_reader(ClassRegistryC* registry = nullptr);
// A handle with no importable, file index 0.
std::unique_ptr<FileHandleC> make_file_handle();
// An empty list; it releases the devices added to it.
std::unique_ptr<DeviceListC> make_device_list();
