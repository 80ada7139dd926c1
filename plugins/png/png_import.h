// PNGImportC: one PNG image of a document. The import reads the file and keeps its bytes; save and load
// carry the settings and those bytes in the document; a load decodes them at once, and the texture is
// made on the first bind on the OpenGL device.
#pragma once

#include <cstdint>
#include <string>

#include "kit/contracts/image_importable.h"
#include "plugins/png/png_decode.h"

// The order of the virtual operations is the contract between modules; do not reorder.
class PNGImportC : public ImportableImageI {
public:
    // The image's chunks, all version 1, saved in this order.
    static constexpr uint32_t kChunkFileName = 0x1000;
    static constexpr uint32_t kChunkSettings = 0x2000;
    static constexpr uint32_t kChunkBytes = 0x3000;
    static constexpr uint32_t kChunkVersion = 1;
    // Length of the settings record of chunk 0x2000.
    static constexpr uint32_t kSettingsBytes = 31;

    PNGImportC() = default;
    // Snapshot shell with the defaults; restore shares the original's buffers and texture.
    explicit PNGImportC(EditObjectI* original) : ImportableImageI(original) {}
    // A live image deletes its texture and frees its pixels, palette and stored bytes.
    ~PNGImportC() override;

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Does nothing: a duplicate is a new image with the defaults.
    void copy(EditObjectI* source) override;
    // Takes over every member of the other image but the loaded flag.
    void restore(EditObjectI* source) override;
    // Chunks 0x1000, 0x2000, and 0x3000 when loaded; the last write's result.
    int save(ChunkWriterI* writer) override;
    // Reads the chunks and decodes the stored bytes; 6 when they do not decode (or are missing).
    int load(ChunkReaderC* reader) override;

    const char* get_file_name() override;
    // Reads the file (asking for another path while it cannot be opened), asks for the settings and
    // decodes; the host is not used.
    bool load_file(const char* path, ImportHostI* host) override;
    // Reason 2 while the OpenGL device's state is 2: the texture is gone with the context; forget it.
    void initialize(int reason, DeviceListC* devices, TimeBaseC* time_base) override;
    ClassUidC get_class_uid() override;
    const char* get_class_name() override;
    // One line such as "RGB 300x200x24 (12kB) | 512x256 M:NO T:ALPHA"; valid until the next call on
    // any image of the module.
    const char* get_info() override;
    // -1: an image has no duration.
    int get_duration(TimeBaseC* time_base) override;
    double get_first_frame(int n) override;
    double get_last_frame(int n) override;
    ClassUidC get_default_effect_uid() override;

    int get_original_width() override;
    int get_original_height() override;
    int get_texture_width() override;
    int get_bits_per_pixel() override;
    uint8_t* get_pixels() override;
    // Makes the texture on the first call (and again after initialize dropped it), binds it and sets
    // filters (0x20 linear) and wrapping (0x10 clamp); nothing for another device or null.
    void bind_texture(GraphicsDeviceI* device, uint32_t flags) override;

    // Decodes the stored bytes into the decoded image with the image's modes, and deletes a texture made
    // from earlier pixels; false when they do not decode.
    bool decode_image();

    // What tests and the builder read.
    int mipmap_mode() const { return mipmap_mode_; }
    int transparency_mode() const { return transparency_mode_; }
    bool is_loaded() const { return loaded_ != 0; }
    uint32_t stored_byte_count() const { return stored_count_; }
    const uint8_t* stored_bytes() const { return stored_; }
    int32_t colour_type() const { return colour_type_; }
    uint32_t texture_name() const { return texture_; }
    uint32_t texture_height() const { return image_.height; }
    const DecodedImageC& decoded() const { return image_; }
    int pixel_bytes() const { return pixel_bytes_; }

    // Settings as the import's dialog or a test sets them.
    void set_modes(int mipmap_mode, int transparency_mode);
    void set_gamma(double gamma) { gamma_ = gamma; }
    void set_orientation(int orientation) { orientation_ = orientation; }
    void set_stencil(int red, int green, int blue);
    // Takes over a copy of stored bytes (the file without its signature), as an import would.
    bool set_stored_bytes(const uint8_t* bytes, uint32_t count);

private:
    // Decodes the stored bytes; with `again`, in that row order and screen gamma.
    bool decode_stored(const PngDecodeStateC* again);
    int load_settings(ChunkReaderC* reader);
    int load_bytes(ChunkReaderC* reader);
    bool read_file(const char* path);
    void release_stored();
    // The first upload; false when it ended without an image (the pixels stay held; when memory ran out,
    // the texture name is given back as well, so the next bind tries again).
    bool upload_texture();
    void delete_texture();
    void release_pixels() { release_decoded(&image_); }

    int32_t mipmap_mode_ = 0;
    int32_t transparency_mode_ = -2;
    double gamma_ = 1.0;
    int32_t orientation_ = 1;
    int32_t stencil_red_ = 0, stencil_green_ = 0, stencil_blue_ = 0;
    uint8_t* stored_ = nullptr;
    uint32_t stored_count_ = 0;
    DecodedImageC image_;
    uint32_t palette_entries_ = 0;
    int32_t colour_type_ = 0;
    int32_t bytes_per_pixel_ = 0;
    uint32_t texture_ = 0;
    uint32_t original_width_ = 0, original_height_ = 0;
    std::string file_name_;
    uint8_t loaded_ = 0;
    // Bytes per pixel of the decoded pixels (1 index, 3 RGB, 4 RGBA): the layout they upload with.
    int32_t pixel_bytes_ = 0;
    // The row order and screen gamma of the decode, which a texture made again decodes with.
    PngDecodeStateC decode_state_;
};
