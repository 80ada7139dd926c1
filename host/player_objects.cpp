// The player's objects that modules are handed, made outside the player.
#include "host/player_objects.h"

#include "player/chunk_reader.h"
#include "player/device_list.h"
#include "player/file_handle.h"

std::unique_ptr<ChunkReaderC> make_chunk_file_reader(ClassRegistryC* registry)
{
    return std::make_unique<FileChunkReaderC>(registry);
}

std::unique_ptr<FileHandleC> make_file_handle() { return std::make_unique<PlayerFileHandleC>(); }

std::unique_ptr<DeviceListC> make_device_list() { return std::make_unique<PlayerDeviceListC>(); }
