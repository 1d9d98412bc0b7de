// Reading a JSON input within its bound, the values of numbers and strings,
// and the words and place of a syntax error.
#include "files/json_parse.h"

#include <algorithm>
#include <cstring>

// Loads a whole input into one string under a size bound and turns a parser's error code and byte
// offset into a message a person can act on. The reader takes a seekable stream in one read and
// anything else, or any remainder, in chunks. The line-break table has to be made from the text
// before it is altered, because the message builder later looks the offset up in it and counts in
// the text itself when the table is empty.
bool ReadJsonInput(FILE* stream, std::string* text, std::string* error) {
    text->clear();
    const std::string tooLarge =
        "the input is larger than " + std::to_string(JsonInputLimit >> 20) + " MB";
    // A regular file says its size: read straight into a string of that size.
    long start = std::ftell(stream);
    if (start >= 0 && std::fseek(stream, 0, SEEK_END) == 0) {
        long end = std::ftell(stream);
        // Reading resumes where the caller left the stream, so bytes before start are neither read
        // nor counted against the limit.
        std::fseek(stream, start, SEEK_SET);
        if (end > start && static_cast<size_t>(end - start) > JsonInputLimit) {
            *error = tooLarge;
            return false;
        }
        if (end > start) {
            text->resize(static_cast<size_t>(end - start));
            // The second resize cuts the string to what was really read, so a short read leaves no
            // trailing zero bytes.
            text->resize(std::fread(&(*text)[0], 1, text->size(), stream));
        }
    }
    // A pipe, a device, or what a file grew by: in pieces up to the bound.
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, stream)) > 0) {
        // Checked before appending, so text never grows past the limit; an input of exactly the
        // limit passes.
        if (text->size() + n > JsonInputLimit) {
            text->clear();
            text->shrink_to_fit();
            *error = tooLarge;
            return false;
        }
        text->append(chunk, n);
    }
    return true;
}

// Offsets of the line breaks in ascending order, as the binary search in JsonSyntaxError needs.
// Without a backslash there are no escapes whose decoding could change the text, so the table
// stays empty.
std::vector<uint32_t> LineBreaks(const std::string& text) {
    std::vector<uint32_t> breaks;
    if (text.find('\\') == std::string::npos)
        return breaks;
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));)
        breaks.push_back(static_cast<uint32_t>(p++ - begin));
    return breaks;
}

const char* JsonSyntaxWhat(rapidjson::ParseErrorCode code) {
    switch (code) {
    case rapidjson::kParseErrorDocumentEmpty:
        return "expected a value, found the end of the text";
    case rapidjson::kParseErrorDocumentRootNotSingular:
        return "expected the end of the text after the value";
    case rapidjson::kParseErrorValueInvalid:
        return "expected a value";
    case rapidjson::kParseErrorObjectMissName:
        return "expected a key in double quotes";
    case rapidjson::kParseErrorObjectMissColon:
        return "expected ':' after the key";
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
        return "expected ',' or '}' after a value in an object";
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
        return "expected ',' or ']' after a value in an array";
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
        return "expected four hex digits after \\u";
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
        return "expected the second half of a surrogate pair after \\u";
    case rapidjson::kParseErrorStringEscapeInvalid:
        return "unknown escape after a backslash";
    case rapidjson::kParseErrorStringMissQuotationMark:
        return "expected the closing quotation mark of the string";
    case rapidjson::kParseErrorStringInvalidEncoding:
        return "a string that is not UTF-8";
    case rapidjson::kParseErrorNumberTooBig:
        return "a number beyond the range of a double";
    case rapidjson::kParseErrorNumberMissFraction:
        return "expected digits after the decimal point";
    case rapidjson::kParseErrorNumberMissExponent:
        return "expected digits in the exponent";
    // Codes without words of their own end here; for a nesting fault the caller ignores this text.
    default:
        return "not JSON";
    }
}

std::string JsonSyntaxError(const std::string& text, const std::vector<uint32_t>& breaks,
                            size_t offset, rapidjson::ParseErrorCode code, bool tooDeep) {
    // A level is refused just after its bracket was taken: name the bracket.
    if (tooDeep && offset > 0)
        offset--;
    offset = std::min(offset, text.size());
    size_t line, lineStart; // from 0; the offset where it begins
    if (breaks.empty()) {
        auto at = text.begin() + static_cast<std::ptrdiff_t>(offset);
        line = static_cast<size_t>(std::count(text.begin(), at, '\n'));
        // At offset 0 the subtraction would wrap round and rfind would search the whole text,
        // hence the test first.
        lineStart = offset == 0 || text.rfind('\n', offset - 1) == std::string::npos
                        ? 0
                        : text.rfind('\n', offset - 1) + 1;
    } else {
        line = static_cast<size_t>(std::lower_bound(breaks.begin(), breaks.end(), offset) -
                                   breaks.begin());
        lineStart = line == 0 ? 0 : breaks[line - 1] + size_t{1};
    }
    std::string what = tooDeep ? "nested deeper than " + std::to_string(JsonDepthLimit) + " levels"
                               : JsonSyntaxWhat(code);
    // Columns count bytes, so a character of several UTF-8 bytes advances the column by more than
    // one.
    return "line " + std::to_string(line + 1) + ", column " +
           std::to_string(offset - lineStart + 1) + ": " + what;
}
