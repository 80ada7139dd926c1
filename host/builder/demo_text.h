// Reads the plain-text description of a demo into statements: one per line, a keyword and its
// arguments; words are separated by blanks, "quoted text" keeps its blanks, # starts a comment.
#pragma once

#include <string>
#include <vector>

struct DemoStatementC {
    int line;  // 1-based, for error messages
    std::string keyword;
    std::vector<std::string> args;
};

// Splits the text into statements; false with an error text naming the line when a quote is not closed.
bool parse_demo_text(const std::string& text, std::vector<DemoStatementC>* out, std::string* error);
