// Closing braces taken out of a scene text before its statements and at its end, or put in.
#include "plugins/orv/import/tests/scene_text_braces.h"

#include <cstring>
#include <vector>

#include "plugins/orv/import/scene_text_reader.h"

namespace scene_test {

namespace {

// The keywords that open a statement, as the format's rule names them.
const char* const kStatements[] = {"*SCENE",        "*MATERIAL_LIST", "*GEOMOBJECT", "*HELPEROBJECT",
                                   "*CAMERAOBJECT", "*LIGHTOBJECT",   "*GROUP"};

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One line as the reader cuts the text: up to a CR LF, a CR or a LF, or a piece of kLinePiece bytes, with a
// line end right after a full piece still its own.
struct LineC {
    size_t start = 0;
    size_t next = 0;     // where the next line starts
    bool whole = false;  // starts the text or follows a line end, so it can be taken out or put before
    bool ended = false;  // ends with a line end
    bool brace = false;  // holds a "{"
    std::string token;   // the first token, up to a NUL
};

std::vector<LineC> lines_of(const std::string& text)
{
    std::vector<LineC> lines;
    bool whole = true;
    for (size_t i = 0; i < text.size();) {
        LineC line;
        line.start = i;
        line.whole = whole;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n' &&
               i - line.start < SceneTextReaderC::kLinePiece)
            ++i;
        const std::string content = text.substr(line.start, i - line.start);
        if (i < text.size() && (text[i] == '\r' || text[i] == '\n')) {
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            line.ended = true;
        }
        line.next = i;
        whole = line.ended;
        line.brace = content.find('{') != std::string::npos;
        const char* p = content.c_str();
        while (is_space((unsigned char)*p)) ++p;
        const char* end = p;
        while (*end && !is_space((unsigned char)*end)) ++end;
        line.token.assign(p, size_t(end - p));
        if (!line.token.empty()) lines.push_back(line);
    }
    return lines;
}

bool is_statement(const LineC& line)
{
    for (const char* keyword : kStatements)
        if (line.token == keyword) return true;
    return false;
}

bool is_close(const LineC& line) { return line.token == "}" && !line.brace; }

// Per line with a token: for a "}", whether the block it closes may be a group; for any other line, whether
// a group may be open around it (counted: whether any block is).
std::vector<bool> group_open(const std::vector<LineC>& lines, GroupScopeC scope)
{
    std::vector<bool> open(lines.size(), false);
    bool seen = false;
    std::vector<bool> blocks;  // counted: the open blocks, true for a group
    for (size_t i = 0; i < lines.size(); ++i) {
        if (scope == GroupScopeC::before_first_group) {
            open[i] = seen;
            seen = seen || lines[i].token == "*GROUP";
        } else if (is_close(lines[i])) {
            open[i] = !blocks.empty() && blocks.back();
            if (!blocks.empty()) blocks.pop_back();
        } else {
            open[i] = !blocks.empty();
            if (lines[i].brace) blocks.push_back(lines[i].token == "*GROUP");
        }
    }
    return open;
}

// The edited text, or the text itself where the reader would take one of the two for UTF-16 and not the
// other (the test reads the first line's bytes and the byte after its end).
std::string unless_utf16_differs(const std::string& text, const std::string& edited)
{
    SceneTextReaderC a, b;
    a.open_memory(text.data(), text.size());
    b.open_memory(edited.data(), edited.size());
    return a.looks_like_utf16() || b.looks_like_utf16() ? text : edited;
}

}  // namespace

std::string without_closing_braces(const std::string& text, GroupScopeC scope)
{
    const std::vector<LineC> lines = lines_of(text);
    const std::vector<bool> open = group_open(lines, scope);
    std::vector<bool> drop(lines.size(), false);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        drop[i] = is_close(lines[i]) && lines[i].whole && !open[i] && is_statement(lines[i + 1]);
    // The end of the file ends every open block, groups too.
    for (size_t i = lines.size(); i-- > 0 && is_close(lines[i]) && lines[i].whole;) drop[i] = true;
    std::string out;
    size_t from = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!drop[i]) continue;
        out.append(text, from, lines[i].start - from);
        from = lines[i].next;
    }
    out.append(text, from, std::string::npos);
    return unless_utf16_differs(text, out);
}

std::string with_extra_closing_braces(const std::string& text, GroupScopeC scope)
{
    const std::vector<LineC> lines = lines_of(text);
    const std::vector<bool> open = group_open(lines, scope);
    std::string out;
    size_t from = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!is_statement(lines[i]) || !lines[i].whole || open[i]) continue;
        out.append(text, from, lines[i].start - from);
        out += "}\n";
        from = lines[i].start;
    }
    out.append(text, from, std::string::npos);
    // After the last line's own end, so that the brace is a line of its own.
    const bool ended = out.empty() || out.back() == '\r' || out.back() == '\n';
    out += ended ? "}\n" : "\n}\n";
    return unless_utf16_differs(text, out);
}

}  // namespace scene_test
