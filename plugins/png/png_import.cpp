// PNGImportC: lifetime, snapshots, the import from a file, the document chunks and the info text.
#include "plugins/png/png_import.h"

#include <png.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kit/chunk_codes.h"
#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/le_record.h"
#include "plugins/png/png_class_ids.h"
#include "plugins/png/png_import_dialogs.h"
#include "plugins/png/png_settings_words.h"

namespace {

// The length of the PNG file signature, which read_file checks and then leaves out of the stored
// bytes.
constexpr size_t kSignatureBytes = 8;
// The longest file name that chunk 0x1000 carries; save cuts longer names to this many characters.
constexpr size_t kMaxStoredName = 255;

// The choices the settings dialog pre-selects for an image that was never loaded.
int g_remembered_mipmap = 0;
// In the dialog's radio order, -2 is "use alpha from PNG" and mipmap 0 is "no mipmaps"; both
// change only when a settings dialog is accepted.
int g_remembered_transparency = -2;

// The one info text of the module.
char g_info[256];

}  // namespace

// Only an object for which is_live() holds gives back its texture, decoded pixels and stored
// bytes; any other object frees nothing here.
PNGImportC::~PNGImportC()
{
    if (is_live()) {
        delete_texture();
        release_pixels();
        release_stored();
    }
}

// Allocation failure yields null rather than throwing; the image starts with the member defaults
// (mipmap 0, transparency -2, gamma 1.0, orientation 1).
RootObjectI* PNGImportC::create() { return new (std::nothrow) PNGImportC(); }

EditObjectI* PNGImportC::create_from(EditObjectI* original)
{
    return new (std::nothrow) PNGImportC(original);
}

void PNGImportC::copy(EditObjectI*) {}

// Copies pointers, not buffers: afterwards both objects refer to the same stored bytes, decoded
// pixels, palette and texture name, while loaded_ keeps its own value.
void PNGImportC::restore(EditObjectI* source)
{
    PNGImportC* other = static_cast<PNGImportC*>(source);
    texture_ = other->texture_;
    file_name_ = other->file_name_;
    mipmap_mode_ = other->mipmap_mode_;
    transparency_mode_ = other->transparency_mode_;
    gamma_ = other->gamma_;
    orientation_ = other->orientation_;
    stencil_red_ = other->stencil_red_;
    stencil_green_ = other->stencil_green_;
    stencil_blue_ = other->stencil_blue_;
    stored_ = other->stored_;
    stored_count_ = other->stored_count_;
    image_ = other->image_;
    palette_entries_ = other->palette_entries_;
    colour_type_ = other->colour_type_;
    bytes_per_pixel_ = other->bytes_per_pixel_;
    original_width_ = other->original_width_;
    original_height_ = other->original_height_;
    pixel_bytes_ = other->pixel_bytes_;
    decode_state_ = other->decode_state_;
}

void PNGImportC::release_stored()
{
    // The count goes back to zero with the pointer, so a later save or decode sees no bytes rather
    // than a freed buffer.
    std::free(stored_);
    stored_ = nullptr;
    stored_count_ = 0;
}

void PNGImportC::set_modes(int mipmap_mode, int transparency_mode)
{
    mipmap_mode_ = mipmap_mode;
    transparency_mode_ = transparency_mode;
}

void PNGImportC::set_stencil(int red, int green, int blue)
{
    stencil_red_ = red;
    stencil_green_ = green;
    stencil_blue_ = blue;
}

bool PNGImportC::set_stored_bytes(const uint8_t* bytes, uint32_t count)
{
    // The old bytes go first, so a zero count and a failed allocation both leave the image with no
    // stored bytes; only the failed allocation returns false.
    release_stored();
    if (count == 0) return true;
    stored_ = static_cast<uint8_t*>(std::malloc(count));
    if (!stored_) return false;
    std::memcpy(stored_, bytes, count);
    stored_count_ = count;
    return true;
}

bool PNGImportC::decode_image()
{
    // A null state asks for a fresh decode with the image's current modes; on failure the pixels
    // and the texture stay as they were.
    if (!decode_stored(nullptr)) return false;
    // New pixels: a texture made from the earlier ones would stay on screen.
    delete_texture();
    return true;
}

bool PNGImportC::decode_stored(const PngDecodeStateC* again)
{
    PngDecodeResultC result;
    if (!decode_png_bytes(stored_, stored_count_, mipmap_mode_, transparency_mode_, &result, again))
        return false;
    // The old pixels are released only after the new decode succeeded, so a failed decode keeps
    // the earlier image and decode state.
    release_pixels();
    image_ = result.image;
    palette_entries_ = result.palette_entries;
    colour_type_ = result.colour_type;
    bytes_per_pixel_ = result.file_bytes_per_pixel;
    pixel_bytes_ = result.pixel_bytes;
    original_width_ = result.original_width;
    original_height_ = result.original_height;
    decode_state_ = result.state;
    return true;
}

// --- import ---

bool PNGImportC::read_file(const char* path)
{
    std::FILE* file = nullptr;
    // file_name_ takes the path before the open, so it holds the last path tried even when the
    // import fails; a null path becomes the empty name.
    file_name_ = path ? path : "";
    // Each failed open asks for another path; when that is declined the import ends with false and
    // nothing stored.
    while (!(file = std::fopen(file_name_.c_str(), "rb"))) {
        if (!ask_for_other_path(&file_name_)) return false;
    }
    uint8_t signature[kSignatureBytes];
    bool read = std::fread(signature, 1, kSignatureBytes, file) == kSignatureBytes &&
                png_sig_cmp(signature, 0, kSignatureBytes) == 0;
    long length = -1;
    // The length comes from seeking to the end; the read position then goes back to just past the
    // signature.
    if (read && std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    read = read && length >= static_cast<long>(kSignatureBytes) &&
           std::fseek(file, kSignatureBytes, SEEK_SET) == 0;
    if (read) {
        // The stored bytes are the file without its signature: a 1000-byte file gives 992. A file
        // of only the signature gives a count of 0, no buffer, and a false result.
        const uint32_t count = static_cast<uint32_t>(length - static_cast<long>(kSignatureBytes));
        stored_ = count ? static_cast<uint8_t*>(std::malloc(count)) : nullptr;
        stored_count_ = count;
        read = stored_ && std::fread(stored_, 1, count, file) == count;
        // A short read or failed allocation leaves no partial bytes behind.
        if (!read) release_stored();
    }
    std::fclose(file);
    return read;
}

bool PNGImportC::load_file(const char* path, ImportHostI*)
{
    // Taken before loaded_ is cleared, it decides whether the dialog starts from this image's
    // modes or from the module-wide remembered ones.
    const bool loaded_before = loaded_ != 0;
    loaded_ = 0;
    release_stored();
    if (!read_file(path)) return false;

    // The radios start from the image's own modes once it has been loaded, else from the remembered ones.
    int mipmap = loaded_before ? mipmap_mode_ : g_remembered_mipmap;
    int transparency = loaded_before ? transparency_mode_ : g_remembered_transparency;
    const PngSettingsFieldsC fields{&mipmap,        &transparency, &stencil_red_, &stencil_green_,
                                    &stencil_blue_, &gamma_,       &orientation_};
    // Cancel (2) ends the import with the file's bytes kept but loaded_ still 0; the stencil,
    // gamma and orientation fields may already have been written back by the dialog.
    if (ask_png_settings(file_name_.c_str(), fields) == 2) return false;
    set_modes(mipmap, transparency);
    // Only an accepted dialog updates the remembered modes, which the next image that was never
    // loaded pre-selects.
    g_remembered_mipmap = mipmap;
    g_remembered_transparency = transparency;

    if (!decode_image()) return false;
    // loaded_ is set only after a successful decode, so an image whose decode failed saves no
    // bytes chunk.
    loaded_ = 1;
    return true;
}

// --- chunks ---

int PNGImportC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkFileName, kChunkVersion);
    int code = writer->write_string(file_name_.substr(0, kMaxStoredName).c_str());
    writer->end_chunk();

    // The modes as signed bytes (their low byte), the gamma as a little-endian double, the stencil colour
    // as bytes.
    LeRecordWriterT<kSettingsBytes> record;
    // u8 keeps the low byte, so transparency -2 is written as 0xFE, and load_settings reads it
    // back with i8 as -2.
    record.u8(mipmap_mode_).u8(transparency_mode_).f64(gamma_).u8(orientation_);
    record.u8(stencil_red_).u8(stencil_green_).u8(stencil_blue_);
    record.u32(palette_entries_).i32(colour_type_).u8(bytes_per_pixel_);
    record.u32(original_width_).u32(original_height_);
    // The fields add up to 31 bytes: 1+1+8+1 for the modes, gamma and orientation, 3 for the
    // stencil, 4+4+1 for palette entries, colour type and bytes per pixel, and 4+4 for the
    // original size.
    assert(record.length() == int(kSettingsBytes));
    writer->begin_chunk(kChunkSettings, kChunkVersion);
    code = record.write_to(writer);
    writer->end_chunk();

    // An image that is not loaded writes no bytes chunk, so its document reloads with nothing to
    // decode and load reports kChunkBadSignature.
    if (loaded_) {
        LeRecordWriterT<4> count;
        count.u32(stored_count_);
        writer->begin_chunk(kChunkBytes, kChunkVersion);
        code = count.write_to(writer);
        // The 4-byte count comes first; the bytes follow only when the count was written and is
        // not zero.
        if (code == kChunkOk && stored_count_) code = writer->write(stored_, stored_count_);
        writer->end_chunk();
    }
    return code;
}

int PNGImportC::load_settings(ChunkReaderC* reader)
{
    // Read whole, so a record cut short changes no setting; then the fields in the order save wrote them.
    unsigned char stored[kSettingsBytes];
    const int code = reader->read(stored, kSettingsBytes);
    if (code != kChunkOk) return code;
    LeRecordReaderC record(stored, kSettingsBytes);
    record.i8(mipmap_mode_).i8(transparency_mode_).f64(gamma_).u8(orientation_);
    record.u8(stencil_red_).u8(stencil_green_).u8(stencil_blue_);
    record.u32(palette_entries_).i32(colour_type_).u8(bytes_per_pixel_);
    record.u32(original_width_).u32(original_height_);
    return kChunkOk;
}

int PNGImportC::load_bytes(ChunkReaderC* reader)
{
    uint32_t count = 0;
    LeRecordReaderC field(reader);
    // A chunk too short for the 4-byte count returns the reader's code with the stored bytes
    // untouched.
    if (!field.u32(count).ok()) return field.code();
    // A second chunk replaces the first; a count the chunk cannot hold (also one in a chunk too short for
    // the count itself) is a damaged document.
    release_stored();
    const uint32_t size = reader->get_chunk_size();
    // Example: a chunk of 100 bytes holds a count of at most 96; a count of 97 fails, as does any
    // chunk under 4 bytes.
    if (size < 4 || count > size - 4) return kChunkReadError;
    if (count == 0) return kChunkOk;
    stored_ = static_cast<uint8_t*>(std::malloc(count));
    if (!stored_) return kChunkReadError;
    stored_count_ = count;
    const int code = reader->read(stored_, static_cast<int>(count));
    // A failed read frees the partly filled buffer, so no half image is ever decoded.
    if (code != kChunkOk) release_stored();
    return code;
}

int PNGImportC::load(ChunkReaderC* reader)
{
    // Clearing the bytes first means a document without chunk 0x3000 ends with nothing to decode.
    release_stored();
    loaded_ = 0;
    int code = load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        // Chunks of another version are skipped without error, as are unknown ids below.
        if (version != kChunkVersion) return kChunkOk;
        if (id == kChunkFileName) {
            char name[ChunkReaderC::kMaxString + 1];
            const int result = reader->read_string(name);
            // The name changes only when the string read succeeded.
            if (result == kChunkOk) file_name_ = name;
            return result;
        }
        if (id == kChunkSettings) return load_settings(reader);
        if (id == kChunkBytes) return load_bytes(reader);
        return kChunkOk;
    });
    // Codes that chunk_ok rejects are returned as they are, before any decode and with loaded_
    // still 0.
    if (!chunk_ok(code)) return code;
    release_pixels();
    // Decodes with the modes just read from chunk 0x2000; missing or undecodable bytes turn into
    // kChunkBadSignature.
    if (!decode_image()) return kChunkBadSignature;
    loaded_ = 1;
    // A successful load reports kChunkEnd, not kChunkOk.
    return kChunkEnd;
}

// --- what the image tells ---

const char* PNGImportC::get_file_name() { return file_name_.c_str(); }
ClassUidC PNGImportC::get_class_uid() { return kPngImportUid; }
const char* PNGImportC::get_class_name() { return "PNG Image"; }
int PNGImportC::get_duration(TimeBaseC*) { return -1; }
double PNGImportC::get_first_frame(int) { return 0.0; }
double PNGImportC::get_last_frame(int) { return 0.0; }
ClassUidC PNGImportC::get_default_effect_uid() { return kImageDefaultEffectUid; }
int PNGImportC::get_original_width() { return static_cast<int>(original_width_); }
int PNGImportC::get_original_height() { return static_cast<int>(original_height_); }
// The decoded image's width, which can differ from the original's: the info line shows both, as in
// "300x200 | 512x256".
int PNGImportC::get_texture_width() { return static_cast<int>(image_.width); }
// bytes_per_pixel_ is the file's bytes per pixel, from the decode or from chunk 0x2000; 3 gives
// 24.
int PNGImportC::get_bits_per_pixel() { return bytes_per_pixel_ * 8; }
// Null once the first upload has released the pixels.
uint8_t* PNGImportC::get_pixels() { return image_.pixels; }

const char* PNGImportC::get_info()
{
    // An image that is not loaded, including one whose import or load failed, reports only the
    // error text.
    if (!loaded_) {
        std::snprintf(g_info, sizeof g_info, "error loading file");
        return g_info;
    }
    const char* type = colour_type_name(colour_type_);
    // Whole kilobytes of the stored bytes, rounded down: 12,500 bytes show as 12kB.
    const int kilobytes = static_cast<int>(stored_count_ >> 10);
    // Colour type 3 is a paletted image, whose line leaves out the bits per pixel.
    if (colour_type_ == 3)
        std::snprintf(g_info, sizeof g_info, "%s %dx%d (%dkB) | %dx%d M:%s T:%s", type, get_original_width(),
                      get_original_height(), kilobytes, static_cast<int>(image_.width),
                      static_cast<int>(image_.height), mipmap_name(mipmap_mode_),
                      transparency_name(transparency_mode_));
    else
        std::snprintf(g_info, sizeof g_info, "%s %dx%dx%d (%dkB) | %dx%d M:%s T:%s", type,
                      get_original_width(), get_original_height(), get_bits_per_pixel(), kilobytes,
                      static_cast<int>(image_.width), static_cast<int>(image_.height),
                      mipmap_name(mipmap_mode_), transparency_name(transparency_mode_));
    return g_info;
}
