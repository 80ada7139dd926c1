// The scene text line reader: line ends, pieces of long lines, lines without a token passed over, block
// skipping, quoted and parenthesised texts, the UTF-16 test and the numeric scan forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plugins/orv/import/scene_text_reader.h"

namespace {

// Reads all of the bytes through the memory form of the reader, collecting each line that
// read_line hands out until it returns false, so each test states what it expects as a list of
// lines.
std::vector<std::string> lines_of(const std::string& bytes)
{
    SceneTextReaderC reader;
    reader.open_memory(bytes.data(), bytes.size());
    std::vector<std::string> lines;
    while (reader.read_line()) lines.push_back(reader.line());
    return lines;
}

TEST(SceneTextReader, EachLineEndEndsOneLine)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR, LF and CR LF each end one line. In CR CR LF and LF CR, the second line end closes an
    // empty line, which is passed over, so each still gives two lines.
    const Row rows[] = {
        {"CR LF", "*A 1\r\n*B 2\r\n", {"*A 1", "*B 2"}},
        {"LF", "*A 1\n*B 2\n", {"*A 1", "*B 2"}},
        {"CR", "*A 1\r*B 2\r", {"*A 1", "*B 2"}},
        {"CR CR LF is two line ends", "*A\r\r\n*B", {"*A", "*B"}},
        {"LF CR is two line ends", "*A\n\r*B", {"*A", "*B"}},
        {"no line end at the end", "*A\r\n*B", {"*A", "*B"}},
        {"empty input", "", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(lines_of(row.bytes), row.lines) << row.name;
}

TEST(SceneTextReader, LongLinesComeInPiecesOf1000Bytes)
{
    const std::string long_line(2500, 'x');
    // The 2500-byte line comes as pieces of 1000, 1000 and 500 bytes, with the line end closing
    // the last piece, so "*B" is the fourth line.
    const std::vector<std::string> lines = lines_of(long_line + "\r\n*B\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 1000u);
    EXPECT_EQ(lines[1].size(), 1000u);
    EXPECT_EQ(lines[2].size(), 500u);
    EXPECT_EQ(lines[3], "*B");
    // A line end right after a full piece belongs to that piece: no empty line follows.
    EXPECT_EQ(lines_of(std::string(1000, 'y') + "\r\n*B\r\n").size(), 2u);
    // A bare LF right after a full piece is taken the same way as CR LF.
    EXPECT_EQ(lines_of(std::string(1000, 'y') + "\n*B\n").size(), 2u);
}

TEST(SceneTextReader, FileAndMemoryReadAlike)
{
    std::string bytes;
    // About 650 kB of indented vertex lines, so the file form is compared with the memory form
    // over many lines and not just a few.
    for (int i = 0; i < 20000; ++i) bytes += "\t*MESH_VERTEX " + std::to_string(i) + "\t1.0\t2.0\t3.0\r\n";
    const std::string path = ::testing::TempDir() + "scene_text_reader_test.txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    SceneTextReaderC reader;
    ASSERT_TRUE(reader.open(path.c_str()));
    std::vector<std::string> lines;
    while (reader.read_line()) lines.push_back(reader.line());
    EXPECT_EQ(lines, lines_of(bytes));
    EXPECT_EQ(lines.size(), 20000u);
    std::remove(path.c_str());
    // A path that does not exist makes open return false instead of giving an empty input.
    EXPECT_FALSE(SceneTextReaderC().open((path + ".missing").c_str()));
}

TEST(SceneTextReader, LinesWithoutATokenArePassedOver)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A one-byte string holding NUL, which a string literal could not carry past its end.
    const std::string nul(1, '\0');
    // A NUL before any token makes the "*C {" line and its "}" lines without a token. A NUL after
    // "*A" keeps the line, but line() is read as a C string, so it shows as "*A". The spaces after
    // a full 1000-byte piece form a blank piece that is passed over.
    const Row rows[] = {
        {"empty CR LF lines", "*A\r\n\r\n\r\n*B\r\n", {"*A", "*B"}},
        {"empty LF lines", "*A\n\n\n*B\n", {"*A", "*B"}},
        {"empty CR lines", "*A\r\r\r*B\r", {"*A", "*B"}},
        {"spaces and tabs", "*A\r\n    \r\n\t\t\n \t \r*B", {"*A", "*B"}},
        {"a NUL before any token", "*A\n" + nul + "*C {\n \t" + nul + "}\n*B\n", {"*A", "*B"}},
        {"a NUL after the token keeps the line", "*A" + nul + "x\n*B\n", {"*A", "*B"}},
        {"at the start and the end", "\r\n  \r\n*A\r\n\t\r\n", {"*A"}},
        {"nothing but them", "\r\n \n\t\r", {}},
        {"a blank rest of a long line",
         std::string(1000, 'x') + "     \r\n*B\r\n",
         {std::string(1000, 'x'), "*B"}},
    };
    for (const Row& row : rows) EXPECT_EQ(lines_of(row.bytes), row.lines) << row.name;

    // The line after the last one with a token ends the input, with an empty line.
    const std::string bytes = "*A 1\r\n   \r\n";
    SceneTextReaderC reader;
    reader.open_memory(bytes.data(), bytes.size());
    // The blank line after "*A 1" is read, the input ends there, and line() is left empty, so no
    // token or block end matches after the end.
    ASSERT_TRUE(reader.read_line());
    EXPECT_FALSE(reader.read_line());
    EXPECT_TRUE(reader.at_end());
    EXPECT_STREQ(reader.line(), "");
    EXPECT_FALSE(reader.is_token("*A"));
    EXPECT_FALSE(reader.is_block_end());
}

TEST(SceneTextReader, EveryLineIsTestedWithItsOwnToken)
{
    // Lines read without a keyword test (the entries and closing line of a list) and the lines a skipped
    // block reads leave nothing behind for the lines after them.
    const std::string bytes = "*LIST {\r\n1 2 3\r\n}\r\n\r\n*BLOCK {\r\n*INNER 1\r\n}\r\n\r\n*AFTER\r\n";
    SceneTextReaderC reader;
    reader.open_memory(bytes.data(), bytes.size());
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_token("*LIST"));
    // is_token matches the whole first token, so the prefix "*LIS" fails.
    EXPECT_FALSE(reader.is_token("*LIS"));
    ASSERT_TRUE(reader.read_line());
    // A list entry's first number counts as its token.
    EXPECT_TRUE(reader.is_token("1"));
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_block_end());
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_token("*BLOCK"));
    EXPECT_FALSE(reader.is_block_end());
    // skip_block starts from the "*BLOCK {" line just read and goes through its matching "}", so
    // the blank line is passed over and "*AFTER" comes next.
    reader.skip_block();
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_token("*AFTER"));
    EXPECT_FALSE(reader.read_line());
}

TEST(SceneTextReader, TokensAreCaseSensitiveAndCutTo255)
{
    // The 300-byte token is kept as its first 255 bytes, so a test with 255 'k' bytes matches. The
    // lower-case "*node_name" does not match the upper-case keyword.
    const std::string bytes = "*node_name \"a\"\r\n" + std::string(300, 'k') + " 1\r\n";
    SceneTextReaderC reader;
    reader.open_memory(bytes.data(), bytes.size());
    reader.read_line();
    EXPECT_FALSE(reader.is_token("*NODE_NAME"));
    reader.read_line();
    EXPECT_TRUE(reader.is_token(std::string(255, 'k').c_str()));
}

TEST(SceneTextReader, SkipBlockSkipsNestedBlocksToTheMatchingBrace)
{
    // From "a {", the depth goes to 2 at "b {", back to 1 at its "}", and to 0 at the last "}", so
    // "c" is skipped as part of the block.
    const std::string bytes = "a {\n b {\n }\n c\n}\n*AFTER\n";
    SceneTextReaderC reader;
    reader.open_memory(bytes.data(), bytes.size());
    reader.read_line();
    ASSERT_TRUE(reader.line_has_brace());
    reader.skip_block();
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_token("*AFTER"));

    // Deep nesting is counted, not recursed into; the end of the input ends every block.
    std::string lines;
    // The depth climbs to 100000 and never falls, so only the end of the input stops the skip.
    for (int i = 0; i < 100000; ++i) lines += "{\n";
    reader.open_memory(lines.data(), lines.size());
    reader.read_line();
    reader.skip_block();
    EXPECT_TRUE(reader.at_end());
}

TEST(SceneTextReader, StatementLinesEndSkippedBlocksAndAreHandedBackOnce)
{
    const char* const statements[] = {"*GEOMOBJECT", "*GROUP"};
    const std::string bytes = "*A {\n *B {\n\n*GEOMOBJECT {\n}\n*GEOMOBJECTS\n*GEOMOBJECX\n*G\n*GROUP\n";
    SceneTextReaderC reader;
    // A line whose token is exactly one of these keywords stops skip_block at any depth.
    reader.set_statement_keywords(statements, 2);
    reader.open_memory(bytes.data(), bytes.size());
    ASSERT_TRUE(reader.read_line());
    // "*A {" and "*B {" open two blocks, the blank line is passed over, and "*GEOMOBJECT {" ends
    // the skip.
    reader.skip_block();
    // The skip stopped at the statement, two blocks deep, and gave it back.
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_token("*GEOMOBJECT"));
    // True when the current line is a statement; that line is then handed back, so the next
    // read_line gives it again.
    EXPECT_TRUE(reader.hand_back_statement());
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_token("*GEOMOBJECT"));
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_block_end());
    // A "}" line is not a statement, so nothing is handed back.
    EXPECT_FALSE(reader.hand_back_statement());
    // Exact tokens only; a line handed back by hand comes back too.
    ASSERT_TRUE(reader.read_line());
    EXPECT_FALSE(reader.hand_back_statement());
    // "*GEOMOBJECTS" failed the exact test above, so only this hand_back makes the next read
    // repeat it.
    reader.hand_back();
    ASSERT_TRUE(reader.read_line());
    EXPECT_TRUE(reader.is_token("*GEOMOBJECTS"));
    // Near misses: same length and leading bytes, or a bare prefix.
    for (const char* token : {"*GEOMOBJECX", "*G"}) {
        ASSERT_TRUE(reader.read_line());
        EXPECT_TRUE(reader.is_token(token));
        EXPECT_FALSE(reader.hand_back_statement()) << token;
    }
    ASSERT_TRUE(reader.read_line());
    // "*GROUP" is a statement even without a brace on its line.
    EXPECT_TRUE(reader.hand_back_statement());
    ASSERT_TRUE(reader.read_line());
    // The handed-back "*GROUP" is read once more, and then the input ends.
    EXPECT_FALSE(reader.read_line());
}

TEST(SceneTextReader, QuotedAndParenthesisedTexts)
{
    SceneTextReaderC reader;
    // quoted_text gives the text after the first quote up to the closing quote, or up to the end
    // when there is none. A line without a quote gives "".
    EXPECT_STREQ(reader.quoted_text("*NODE_NAME \"billboard->Stars\""), "billboard->Stars");
    EXPECT_STREQ(reader.quoted_text("*NODE_NAME \"open to the end"), "open to the end");
    EXPECT_STREQ(reader.quoted_text("*NODE_NAME none"), "");
    // A line of the file always held its line end, so an empty text gives an empty text, never null.
    EXPECT_STREQ(reader.quoted_text(""), "");
    EXPECT_STREQ(reader.paren_text(""), "");
    // Null in gives null out, unlike the empty text above.
    EXPECT_EQ(reader.quoted_text(nullptr), nullptr);
    // paren_text gives what stands inside the parentheses, with the inner quotes kept.
    EXPECT_STREQ(reader.paren_text("*CA_VALUE_NAMES (\"Low\", \"High\")"), "\"Low\", \"High\"");
    const std::string long_name = "\"" + std::string(700, 'n') + "\"";
    // A 700-byte name comes back cut to 511 bytes.
    EXPECT_EQ(std::string(reader.quoted_text(long_name.c_str())), std::string(511, 'n'));
}

TEST(SceneTextReader, Utf16IsRecognised)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool utf16;
    };
    // A byte-order mark of either order, or NUL bytes on the first line, mark the text as UTF-16.
    // A NUL only after the first line end does not, nor does an empty input. The third literal is
    // split so that \0 followed by 3 is not read as the octal escape \03.
    const Row rows[] = {
        {"little-endian mark", std::string("\xFF\xFE*\0", 4), true},
        {"big-endian mark", std::string("\xFE\xFF\0*", 4), true},
        {"no mark, NUL bytes",
         std::string("*\0"
                     "3\0D\0\r\0\n\0",
                     10),
         true},
        {"8-bit text", "*3DSMAX_ASCIIEXPORT\t200\r\n", false},
        {"NUL only on a later line", std::string("*A\r\n*\0B", 7), false},
        {"empty", "", false},
    };
    for (const Row& row : rows) {
        SceneTextReaderC reader;
        reader.open_memory(row.bytes.data(), row.bytes.size());
        EXPECT_EQ(reader.looks_like_utf16(), row.utf16) << row.name;
    }
}

TEST(LineScan, FormsReadAsTheLibraryScanReads)
{
    int i = 7;
    float a = 7, b = 7, c = 7;
    // skip_token passes the keyword and skip_int the vertex index. Each read fills the next
    // target, and stored() counts the targets filled.
    EXPECT_EQ(LineScanC("*MESH_VERTEX    0\t-1.5\t2e1\t+.25")
                  .skip_token()
                  .skip_int()
                  .read(&a)
                  .read(&b)
                  .read(&c)
                  .stored(),
              3);
    EXPECT_FLOAT_EQ(a, -1.5f);
    EXPECT_FLOAT_EQ(b, 20.0f);
    EXPECT_FLOAT_EQ(c, 0.25f);

    a = b = 7;
    // "x" stops the scan after two values, so b and c keep their 7.
    EXPECT_EQ(LineScanC("*KEY 160 0.5 x 3").skip_token().read(&i).read(&a).read(&b).read(&c).stored(), 2);
    EXPECT_EQ(i, 160);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 7.0f);

    i = 3;
    // With no field after the keyword, nothing is stored and i keeps 3.
    EXPECT_EQ(LineScanC("*COUNT").skip_token().read(&i).stored(), 0);
    EXPECT_EQ(i, 3);
    // The integer ends at the first byte that is not a digit, giving -12.
    EXPECT_EQ(LineScanC("*COUNT -12abc").skip_token().read(&i).stored(), 1);
    EXPECT_EQ(i, -12);
    // An integer too large for int is stored as the largest int.
    EXPECT_EQ(LineScanC("*COUNT 99999999999999999999").skip_token().read(&i).stored(), 1);
    EXPECT_EQ(i, 2147483647);
    // The float form also takes hexadecimal ("0x10" is 16) and infinities.
    EXPECT_EQ(LineScanC("*F 0x10 -inf").skip_token().read(&a).read(&b).stored(), 2);
    EXPECT_FLOAT_EQ(a, 16.0f);
    EXPECT_TRUE(std::isinf(b) && b < 0);
    // "--1" is not a number, so the scan stores nothing.
    EXPECT_EQ(LineScanC("*F --1").skip_token().read(&a).stored(), 0);
}

TEST(LineScan, TabSpaceTokensCarryTheExportLineEnds)
{
    std::vector<char> storage;
    // The leading tab comes back as a "\n" token and the trailing space as a "\r" token, around
    // "*K", "0" and "160". The token texts are held in storage.
    const std::vector<const char*> tokens = split_tab_space("\t*K 0\t160 ", &storage);
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_STREQ(tokens[0], "\n");
    EXPECT_STREQ(tokens[1], "*K");
    EXPECT_STREQ(tokens[3], "160");
    EXPECT_STREQ(tokens[4], "\r");
    // Without an indent or trailing white space, "\n" is joined to the first token and "\r" to the
    // last.
    const std::vector<const char*> unindented = split_tab_space("*K 1", &storage);
    ASSERT_EQ(unindented.size(), 2u);
    EXPECT_STREQ(unindented[0], "\n*K");
    EXPECT_STREQ(unindented[1], "1\r");
}

}  // namespace
