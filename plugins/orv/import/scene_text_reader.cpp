// The scene text line reader, its token test and block skipping, and the numeric scan forms.
#include "plugins/orv/import/scene_text_reader.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Each refill reads up to this many bytes, less what is still unread.
constexpr size_t kReadChunk = 1 << 16;

// The white space of the C library's scans.
inline bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Copies the text after the first open character up to close, the end of the string or size - 1
// bytes; with no open character the output is empty. Example: with '"' for both, name "Box01" x
// gives Box01, and an unclosed "Box gives Box.
void copy_between(const char* text, char open, char close, char* out, size_t size)
{
    out[0] = 0;
    const char* start = std::strchr(text, open);
    if (!start) return;
    ++start;
    size_t n = 0;
    while (start[n] && start[n] != close && n + 1 < size) {
        out[n] = start[n];
        ++n;
    }
    out[n] = 0;
}

}  // namespace

SceneTextReaderC::SceneTextReaderC()
    : file_(nullptr), memory_(nullptr), cursor_(nullptr), limit_(nullptr), at_end_(false),
      line_length_(0), line_token_length_(0), handed_back_(false)
{
    line_[0] = 0;
    line_token_[0] = 0;
    quoted_[0] = 0;
    paren_[0] = 0;
    statement_lengths_.fill(0);
}

SceneTextReaderC::~SceneTextReaderC() { close(); }

bool SceneTextReaderC::open(const char* path)
{
    // Closing first lets one reader open inputs in turn; cursor equal to limit makes the first
    // read refill.
    close();
    if (!path) return false;
    file_ = std::fopen(path, "rb");
    if (!file_) return false;
    buffer_.resize(kReadChunk);
    cursor_ = limit_ = buffer_.data();
    at_end_ = false;
    handed_back_ = false;
    return true;
}

void SceneTextReaderC::open_memory(const void* bytes, size_t size)
{
    close();
    static const unsigned char kEmpty = 0;
    // An empty input still gets a non-null byte pointer, with cursor already at limit.
    memory_ = size ? static_cast<const unsigned char*>(bytes) : &kEmpty;
    cursor_ = memory_;
    limit_ = memory_ + size;
    at_end_ = false;
    handed_back_ = false;
}

void SceneTextReaderC::close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
    memory_ = nullptr;
    cursor_ = limit_ = nullptr;
}

bool SceneTextReaderC::refill()
{
    // Memory input has nothing to refill, so reading it ends at limit.
    if (!file_) return false;
    // Keep what has not been read yet, so a look ahead never loses bytes.
    const size_t left = size_t(limit_ - cursor_);
    std::memmove(buffer_.data(), cursor_, left);
    const size_t got = std::fread(buffer_.data() + left, 1, buffer_.size() - left, file_);
    cursor_ = buffer_.data();
    limit_ = cursor_ + left + got;
    // False once the file gives no more bytes, even when unread bytes were kept.
    return got > 0;
}

int SceneTextReaderC::peek_byte()
{
    // Returns -1 at the end of input, otherwise the byte as a value from 0 to 255.
    if (cursor_ == limit_ && !refill()) return -1;
    return *cursor_;
}

bool SceneTextReaderC::looks_like_utf16()
{
    if (!is_open()) return false;
    // The first line, or as much of it as one read gives.
    if (file_ && size_t(limit_ - cursor_) < kLinePiece) refill();
    const size_t available = size_t(limit_ - cursor_);
    // A byte order mark in either byte order marks the input as UTF-16.
    if (available >= 2 &&
        ((cursor_[0] == 0xFF && cursor_[1] == 0xFE) || (cursor_[0] == 0xFE && cursor_[1] == 0xFF)))
        return true;
    for (size_t i = 0; i < available && i < kLinePiece; ++i) {
        if (cursor_[i] == 0) return true;
        // A UTF-16 line end is followed by its NUL byte, so look one byte past it.
        if ((cursor_[i] == '\n' || cursor_[i] == '\r') && !(i + 1 < available && cursor_[i + 1] == 0)) break;
    }
    return false;
}

bool SceneTextReaderC::read_line()
{
    // A handed-back line is returned again as it stands, with its token still set.
    if (handed_back_) {
        handed_back_ = false;
        return true;
    }
    // Each line's token is scanned anyway, so passing over the lines without one costs no extra pass.
    while (read_any_line())
        if (scan_token()) return true;
    return false;
}

bool SceneTextReaderC::read_any_line()
{
    // The line and token are cleared first, so after the end they read as empty.
    line_length_ = 0;
    line_[0] = 0;
    line_token_[0] = 0;
    line_token_length_ = 0;
    if (!is_open() || at_end_) {
        at_end_ = true;
        return false;
    }
    bool got_any = false;
    for (;;) {
        if (cursor_ == limit_ && !refill()) {
            // A last line without a line end is still returned; the end is reported on the next
            // call.
            at_end_ = !got_any;
            break;
        }
        // Copy up to the next line end, the end of the piece or the end of what is buffered.
        const size_t room = kLinePiece - line_length_;
        // Copying stops at kLinePiece bytes, so a longer line comes back as several lines of at
        // most kLinePiece bytes, each scanned for its own token.
        const unsigned char* stop = size_t(limit_ - cursor_) > room ? cursor_ + room : limit_;
        const unsigned char* p = cursor_;
        while (p < stop && *p != '\r' && *p != '\n') ++p;
        std::memcpy(line_ + line_length_, cursor_, size_t(p - cursor_));
        line_length_ += size_t(p - cursor_);
        got_any = got_any || p > cursor_;
        cursor_ = p;
        if (p < stop) {
            got_any = true;
            // "\r\n", "\r" and "\n" each end one line; an empty line comes back with length 0,
            // which read_line then passes over.
            if (*cursor_++ == '\r' && peek_byte() == '\n') ++cursor_;
            break;
        }
        if (line_length_ == kLinePiece) {
            // A line end right after a full piece still belongs to this line.
            const int after = peek_byte();
            if (after == '\r') {
                ++cursor_;
                if (peek_byte() == '\n') ++cursor_;
            } else if (after == '\n') {
                ++cursor_;
            }
            break;
        }
    }
    line_[line_length_] = 0;
    return !at_end_;
}

bool SceneTextReaderC::scan_token()
{
    // The scan stops at a NUL as at the end of the line.
    const char* p = line_;
    while (is_space((unsigned char)*p)) ++p;
    size_t n = 0;
    // Tokens longer than kTokenSize - 1 bytes are cut to that length, and is_token compares the
    // cut form.
    while (p[n] && !is_space((unsigned char)p[n]) && n + 1 < kTokenSize) {
        line_token_[n] = p[n];
        ++n;
    }
    line_token_[n] = 0;
    line_token_length_ = n;
    return n > 0;
}

bool SceneTextReaderC::is_token(const char* keyword) const { return std::strcmp(line_token_, keyword) == 0; }

// Only a token of exactly "}" ends a block; "};" or "}x" does not.
bool SceneTextReaderC::is_block_end() const { return line_token_[0] == '}' && line_token_[1] == 0; }

// Searches all line_length_ bytes, past an embedded NUL, where the token scan stops at it.
bool SceneTextReaderC::line_has_brace() const { return std::memchr(line_, '{', line_length_) != nullptr; }

void SceneTextReaderC::set_statement_keywords(const char* const* keywords, size_t count)
{
    statements_.clear();
    statement_lengths_.fill(0);
    for (size_t i = 0; i < count; ++i) {
        const size_t length = std::strlen(keywords[i]);
        // The entries point at the caller's strings, which must outlive their use here.
        statements_.push_back({keywords[i], length});
        // A prefilter: for each keyword's second byte (0 for a one-byte keyword) a bit is set for
        // its length class from filter_length.
        statement_lengths_[length > 1 ? (unsigned char)keywords[i][1] : 0] |= 1u << filter_length(length);
    }
}

bool SceneTextReaderC::hand_back_matching()
{
    for (const KeywordC& keyword : statements_) {
        // Length is compared first, so memcmp only runs on tokens of the keyword's exact length.
        if (keyword.length == line_token_length_ &&
            std::memcmp(keyword.word, line_token_, keyword.length) == 0) {
            hand_back();
            return true;
        }
    }
    return false;
}

void SceneTextReaderC::skip_block()
{
    // Counted rather than recursive: the nesting depth comes from the file.
    size_t depth = 1;
    while (depth > 0 && read_line()) {
        // A statement ends the skip early, its line handed back for the caller.
        if (hand_back_statement()) return;
        if (line_has_brace())
            ++depth;
        else if (is_block_end())
            --depth;
    }
}

const char* SceneTextReaderC::quoted_text(const char* text)
{
    if (!text) return nullptr;
    // The result lives in the reader and is overwritten by the next quoted_text call.
    copy_between(text, '"', '"', quoted_, kTextSize);
    return quoted_;
}

const char* SceneTextReaderC::paren_text(const char* text)
{
    if (!text) return nullptr;
    copy_between(text, '(', ')', paren_, kTextSize);
    return paren_;
}

// end_ marks the string's terminator, the bound from_chars needs.
LineScanC::LineScanC(const char* text) : at_(text), end_(text + std::strlen(text)), failed_(false), stored_(0)
{}

LineScanC& LineScanC::skip_token()
{
    if (failed_) return *this;
    while (is_space((unsigned char)*at_)) ++at_;
    // Nothing left to skip fails the scan, and every later call then does nothing.
    if (!*at_) {
        failed_ = true;
        return *this;
    }
    while (*at_ && !is_space((unsigned char)*at_)) ++at_;
    return *this;
}

bool LineScanC::scan_int(long long* value)
{
    while (is_space((unsigned char)*at_)) ++at_;
    const char* p = at_;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    unsigned long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v <= ULLONG_MAX / 16) v = v * 10 + unsigned(*p - '0');
    at_ = p;
    // The library clamps a number out of the long range; keep it at least bounded.
    const unsigned long long cap =
        negative ? (unsigned long long)LLONG_MAX + 1 : (unsigned long long)LLONG_MAX;
    if (v > cap) v = cap;
    *value = negative ? (long long)(0 - v) : (long long)v;
    return true;
}

bool LineScanC::scan_float(float* value)
{
    while (is_space((unsigned char)*at_)) ++at_;
    const char* p = at_;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // The sign is taken here because from_chars accepts no '+'; a second sign, or nothing after
    // the sign, fails the scan.
    if (*p == '+' || *p == '-' || !*p) return false;
    const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    float v = 0.0f;
    const char* end = end_;
    const std::from_chars_result r = hex ? std::from_chars_result{p, std::errc::invalid_argument}
                                         : std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec == std::errc()) {
        at_ = r.ptr;
    } else {
        // Hexadecimal and out-of-range numbers: the library's own conversion gives what a scan stores.
        char* stop = nullptr;
        // An out-of-range number takes strtof's result, for example infinity for 1e50.
        v = std::strtof(p, &stop);
        if (stop == p) return false;
        at_ = stop;
    }
    *value = negative ? -v : v;
    return true;
}

LineScanC& LineScanC::skip_int()
{
    long long ignored;
    if (!failed_ && !scan_int(&ignored)) failed_ = true;
    return *this;
}

LineScanC& LineScanC::read(int* value)
{
    long long v;
    if (failed_ || !scan_int(&v)) {
        failed_ = true;
        return *this;
    }
    *value = int(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    // Counted only on success, which scan_key relies on for its field count.
    ++stored_;
    return *this;
}

LineScanC& LineScanC::read(float* value)
{
    if (failed_ || !scan_float(value)) {
        failed_ = true;
        return *this;
    }
    ++stored_;
    return *this;
}

std::vector<const char*> split_tab_space(const char* line, std::vector<char>* storage)
{
    const size_t length = std::strlen(line);
    // The copy is framed by a '\n' before the line and a '\r' after it, plus a terminator; only
    // spaces and tabs split, so the frame joins the first and last tokens.
    storage->assign(length + 3, 0);
    (*storage)[0] = '\n';
    std::memcpy(storage->data() + 1, line, length);
    (*storage)[length + 1] = '\r';
    std::vector<const char*> tokens;
    char* p = storage->data();
    char* end = p + length + 2;
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t')) *p++ = 0;
        if (p == end) break;
        tokens.push_back(p);
        while (p < end && *p != ' ' && *p != '\t') ++p;
    }
    return tokens;
}
