// Reads an in-memory extended dialog template the way the dialog manager does.
#include "dialog_template_decoder.h"

namespace {

// The DS_SETFONT style bit; when it is set, a font block follows the title.
constexpr uint32_t kDsSetFont = 0x40;

// A cursor over the block that keeps the first error it meets; reads past the end return 0 and
// leave the cursor where it is.
class ReaderC {
public:
    ReaderC(const uint8_t* block, size_t size) : block_(block), size_(size) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    size_t offset() const { return at_; }

    void fail(const std::string& what)
    {
        // Later failures are dropped, so the message names the earliest problem and its offset.
        if (error_.empty()) {
            error_ = what + " at offset " + std::to_string(at_);
        }
    }

    uint8_t byte()
    {
        // The cursor never passes size_, which skip relies on when it computes size_ - at_ without
        // underflow.
        if (at_ + 1 > size_) {
            fail("read past the block");
            return 0;
        }
        return block_[at_++];
    }

    uint16_t word()
    {
        // A misaligned word is still read after the error is recorded, so the fields that follow
        // keep their values.
        if (at_ % 2 != 0) {
            fail("word not on a 2-byte boundary");
        }
        const uint16_t low = byte();
        // Little-endian: bytes 0x34 then 0x12 give 0x1234; low is read in its own statement so the
        // two reads stay in order.
        return static_cast<uint16_t>(low | (byte() << 8));
    }

    uint32_t dword()
    {
        const uint32_t low = word();
        return low | (static_cast<uint32_t>(word()) << 16);
    }

    int16_t short_word() { return static_cast<int16_t>(word()); }

    std::u16string string()
    {
        std::u16string text;
        // The terminating zero is consumed; on failure word() returns 0, which also ends the loop.
        for (uint16_t unit = word(); unit != 0 && !failed(); unit = word()) {
            text.push_back(static_cast<char16_t>(unit));
        }
        return text;
    }

    // sz_Or_Ord: 0x0000 none, 0xFFFF then an ordinal, else a zero-terminated string.
    DecodedNameC name()
    {
        DecodedNameC name;
        // Peeks at the first unit without advancing; a leading 0 goes to string(), which consumes
        // it and returns empty text for "none".
        if (at_ + 2 > size_) {
            fail("name past the block");
            return name;
        }
        const uint16_t first = static_cast<uint16_t>(block_[at_] | (block_[at_ + 1] << 8));
        if (first == 0xFFFF) {
            word();
            name.has_ordinal = true;
            name.ordinal = word();
        } else {
            name.text = string();
        }
        return name;
    }

    void align_dword()
    {
        while (at_ % 4 != 0 && !failed()) {
            byte();
        }
    }

    void skip(size_t n)
    {
        // Compared against the remaining length rather than as at_ + n, so a large extra_size
        // cannot wrap around.
        if (n > size_ - at_) {
            fail("creation data past the block");
            return;
        }
        at_ += n;
    }

private:
    const uint8_t* block_;
    size_t size_;
    size_t at_ = 0;
    std::string error_;
};

}  // namespace

std::u16string widen(const char* text)
{
    std::u16string wide;
    // Each byte becomes the code unit of the same value, so bytes 0x80 and above map as Latin-1.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        wide.push_back(static_cast<char16_t>(*p));
    }
    return wide;
}

DecodedDialogC decode_dialog_template(const uint8_t* block, size_t size)
{
    DecodedDialogC dialog;
    ReaderC in(block, size);
    dialog.version = in.word();
    dialog.signature = in.word();
    // The failure is recorded but the header is still read, so the fields after it are filled
    // where the bytes allow.
    if (dialog.version != 1 || dialog.signature != 0xFFFF) {
        in.fail("not an extended template");
    }
    dialog.help_id = in.dword();
    dialog.ex_style = in.dword();
    dialog.style = in.dword();
    dialog.item_count = in.word();
    dialog.x = in.short_word();
    dialog.y = in.short_word();
    dialog.cx = in.short_word();
    dialog.cy = in.short_word();
    dialog.menu = in.name();
    dialog.window_class = in.name();
    dialog.title = in.name();
    if (dialog.style & kDsSetFont) {
        dialog.point_size = in.word();
        dialog.weight = in.word();
        dialog.italic = in.byte();
        dialog.charset = in.byte();
        dialog.typeface = in.string();
    }
    for (uint16_t i = 0; i < dialog.item_count && !in.failed(); ++i) {
        // Each item starts on a 4-byte boundary; padding bytes are skipped, not checked.
        in.align_dword();
        DecodedItemC item;
        item.offset = in.offset();
        item.help_id = in.dword();
        item.ex_style = in.dword();
        item.style = in.dword();
        item.x = in.short_word();
        item.y = in.short_word();
        item.cx = in.short_word();
        item.cy = in.short_word();
        item.id = in.dword();
        item.window_class = in.name();
        item.text = in.name();
        item.extra_size = in.word();
        // Creation data is skipped as a block and never decoded.
        in.skip(item.extra_size);
        dialog.items.push_back(item);
    }
    // When decoding stops on an error, this is the offset where it stopped, and the item being
    // read at that point is still in items.
    dialog.end = in.offset();
    dialog.error = in.error();
    return dialog;
}
