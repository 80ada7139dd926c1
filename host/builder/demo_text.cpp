// Splitting a demo description into statements.
#include "host/builder/demo_text.h"

#include <cctype>

bool parse_demo_text(const std::string& text, std::vector<DemoStatementC>* out, std::string* error)
{
    int line = 1;
    size_t i = 0;
    while (i <= text.size()) {
        const size_t end = text.find('\n', i);
        const std::string row = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        std::vector<std::string> words;
        for (size_t p = 0; p < row.size();) {
            const unsigned char c = static_cast<unsigned char>(row[p]);
            if (std::isspace(c)) {
                ++p;
                continue;
            }
            if (c == '#') break;
            if (c == '"') {
                const size_t close = row.find('"', p + 1);
                if (close == std::string::npos) {
                    *error = "line " + std::to_string(line) + ": the quoted text is not closed";
                    return false;
                }
                words.push_back(row.substr(p + 1, close - p - 1));
                p = close + 1;
                continue;
            }
            size_t q = p;
            while (q < row.size() && !std::isspace(static_cast<unsigned char>(row[q])) && row[q] != '#') ++q;
            words.push_back(row.substr(p, q - p));
            p = q;
        }
        if (!words.empty()) {
            DemoStatementC statement{line, words[0], {}};
            statement.args.assign(words.begin() + 1, words.end());
            out->push_back(statement);
        }
        if (end == std::string::npos) break;
        i = end + 1;
        ++line;
    }
    return true;
}
