// SceneTextReaderC: the line reader of the scene text format: lines, first tokens, braced blocks, quoted
// and parenthesised texts, and a line handed back for the block around. It knows no keyword but the
// statement keywords its user gives it; the scene parser's block readers sit on top of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

class SceneTextReaderC {
public:
    // Longest piece of a line kept in one read; the rest of a longer line is the next line.
    static constexpr size_t kLinePiece = 1000;
    static constexpr size_t kLineSize = 1024;
    static constexpr size_t kTokenSize = 256;
    static constexpr size_t kTextSize = 512;

    SceneTextReaderC();
    ~SceneTextReaderC();
    SceneTextReaderC(const SceneTextReaderC&) = delete;
    SceneTextReaderC& operator=(const SceneTextReaderC&) = delete;

    // Opens the file for reading ("rb"); false when it cannot be opened.
    bool open(const char* path);
    // Reads from the bytes, which stay the caller's and must outlive the reading.
    void open_memory(const void* bytes, size_t size);
    void close();
    bool is_open() const { return file_ || memory_; }

    // True when the text is UTF-16: a byte-order mark, or a NUL byte in its first line. Looks at the
    // start of the input without consuming it; call before the first read_line.
    bool looks_like_utf16();

    // Gives the line handed back, if any; otherwise reads the next line that holds a token into the line
    // buffer: a line is up to a CR LF, a CR or a LF (one line end each, not stored) or kLinePiece bytes,
    // and one that holds no token (empty, only white space, or ended by a NUL before any token) means
    // nothing in the format, wherever it stands, so it is passed over. False, with an empty line, when
    // the input has ended.
    bool read_line();
    // True once a read found the input ended.
    bool at_end() const { return at_end_; }
    // Gives the current line back: the next read_line returns it again, once.
    void hand_back() { handed_back_ = true; }

    // The keywords that open a statement, which stands only at the top level or in a group: met inside
    // any other block, one ends that block and every block around it up to the level that reads it. The
    // words stay the caller's.
    void set_statement_keywords(const char* const* keywords, size_t count);
    // When the line opens a statement: hands it back for the level that reads statements, and is true.
    bool hand_back_statement()
    {
        // Asked of nearly every line, list entries included: the filter rules out almost all of them.
        const unsigned char second = line_token_length_ > 1 ? (unsigned char)line_token_[1] : 0;
        return (statement_lengths_[second] >> filter_length(line_token_length_) & 1) && hand_back_matching();
    }

    // The current line, without its line end.
    const char* line() const { return line_; }
    size_t line_length() const { return line_length_; }
    // The line's first token is the keyword, exactly.
    bool is_token(const char* keyword) const;
    // The line closes a block: its first token is "}".
    bool is_block_end() const;
    // The line holds a "{" anywhere.
    bool line_has_brace() const;
    // Skips the nested block that the current line opens, up to and including its closing "}" line, or
    // to the end of the input; a statement line ends it too, and is handed back.
    void skip_block();

    // The characters after the first double quote up to the next one or the end of the text, cut to
    // kTextSize - 1; "" when the text holds no double quote (an empty text included: lines once kept
    // their line end, so callers never saw null for one); null for a null text. Valid until the next
    // call of the same function.
    const char* quoted_text(const char* text);
    // The same with "(" and ")".
    const char* paren_text(const char* text);

private:
    int peek_byte();
    bool refill();
    // The next line, with or without a token; false at the end of the input.
    bool read_any_line();
    // Takes the line's first token, cut to kTokenSize - 1; false when the line holds none.
    bool scan_token();
    // hand_back_statement past its filter.
    bool hand_back_matching();

    struct KeywordC {
        const char* word;
        size_t length;
    };
    // A token's length as the statement filter counts it: longer ones all count as the longest.
    static size_t filter_length(size_t length) { return length < 31 ? length : 31; }

    std::FILE* file_;
    const unsigned char* memory_;
    std::vector<unsigned char> buffer_;
    const unsigned char* cursor_;
    const unsigned char* limit_;
    bool at_end_;
    char line_[kLineSize];
    size_t line_length_;
    char line_token_[kTokenSize];
    char quoted_[kTextSize];
    char paren_[kTextSize];
    size_t line_token_length_;
    bool handed_back_;
    std::vector<KeywordC> statements_;
    // Per second byte of a token, the (filtered) lengths of the statement keywords that have it: most
    // lines are ruled out by this alone.
    std::array<uint32_t, 256> statement_lengths_;
};

// Scan forms of the format's numeric lines, read as the C library's formatted scan reads them: "%*s"
// skips a token, "%*d" a number, "%d" and "%f" store one. Each call consumes its field from the cursor
// and is false, storing nothing, when the field is not there; later calls then fail too.
class LineScanC {
public:
    explicit LineScanC(const char* text);
    LineScanC& skip_token();
    LineScanC& skip_int();
    LineScanC& read(int* value);
    LineScanC& read(float* value);
    // Fields stored so far.
    int stored() const { return stored_; }

private:
    bool scan_int(long long* value);
    bool scan_float(float* value);
    const char* at_;
    const char* end_;
    bool failed_;
    int stored_;
};

// The tokens of a line split at tab and space only, as the morph controller's key lines are read: the
// line is taken with the line ends an exported (CR LF) file gives it, a LF before and a CR after, so LF
// and CR LF files read alike.
std::vector<const char*> split_tab_space(const char* line, std::vector<char>* storage);
