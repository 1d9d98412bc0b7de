// The one JSON parser of the program, for the entry file and the scripts:
// the bound on what is read and the parse itself, event by event, to at most
// JsonDepthLimit levels (so that deep nesting cannot exhaust the stack), with
// the line and column of every syntax error in our own words.
#pragma once

#include "files/json_scalar.h"

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <cstdio>
#include <string>
#include <vector>

// The most a JSON input may hold: a full table's entry file is about 30 MB.
constexpr size_t JsonInputLimit = size_t{256} << 20; // bytes
// The deepest nesting of objects and arrays taken: an entry file needs 4
// levels, a script about 10.
constexpr int JsonDepthLimit = 64;

// The whole stream as text; false with what is wrong in error when it holds
// more than JsonInputLimit bytes (a regular file is refused by its size
// before anything is read; a pipe or a device as soon as the bound is
// passed).
bool ReadJsonInput(FILE* stream, std::string* text, std::string* error);

// What a syntax error is, in words ("expected ',' or '}' after a value in
// an object").
const char* JsonSyntaxWhat(rapidjson::ParseErrorCode code);

// The events of the parse as a reader takes them. Each returns false to stop
// the reading (after the reader's own message).
//   bool Scalar(const JsonScalar& v);     a value
//   bool Key(std::string_view k);         the key of the next value
//   bool Open(bool object);               an object or array begins
//   bool Close();                         it ends
template <class Reader> struct JsonEvents {
    Reader* reader;
    int depth;
    bool tooDeep;

    // true, false and null keep their words, for a reader that takes one.
    bool Null() { return Word("null"); }
    bool Bool(bool b) { return Word(b ? "true" : "false"); }
    bool Word(std::string_view word) {
        JsonScalar v = OtherScalar();
        v.s = word;
        return reader->Scalar(v);
    }
    // Numbers come as their text (kParseNumbersAsStringsFlag).
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        return reader->Scalar(NumberScalar({s, n}));
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return reader->Scalar(TextScalar({s, n}));
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return reader->Key({s, n}); }
    bool Open(bool object) {
        if (++depth > JsonDepthLimit) {
            tooDeep = true;
            return false;
        }
        return reader->Open(object);
    }
    bool StartObject() { return Open(true); }
    bool StartArray() { return Open(false); }
    bool EndObject(rapidjson::SizeType) { return depth--, reader->Close(); }
    bool EndArray(rapidjson::SizeType) { return depth--, reader->Close(); }
};

// Where the text's lines begin, taken before a parse in place changes the
// text: the offset of each line break. Empty when the text has no escape,
// as a parse in place then changes only the closing quotes of strings and
// leaves its line breaks where they are.
std::vector<uint32_t> LineBreaks(const std::string& text);

// The position and words of a fault of the text itself (text as the parse
// left it).
std::string JsonSyntaxError(const std::string& text, const std::vector<uint32_t>& breaks,
                            size_t offset, rapidjson::ParseErrorCode code, bool tooDeep);

// Parses text in place (its strings and keys are decoded where they stand,
// so the text is used up), giving its events to reader; the views of keys
// and strings stay valid until text goes. True when the whole text is one
// well-formed value and the reader took all of it; false with error empty
// when the reader stopped, or with the place and what is wrong
// ("line 2, column 37: expected ',' or '}' after a value in an object").
// The kind of syntax error goes into code when asked for.
template <class Reader>
bool ParseJson(std::string* text, Reader* reader, std::string* error,
               rapidjson::ParseErrorCode* code = nullptr) {
    // A UTF-8 byte order mark, which editors may put first, reads as white space.
    if (text->compare(0, 3, "\xEF\xBB\xBF") == 0)
        text->replace(0, 3, "   ");
    std::vector<uint32_t> breaks = LineBreaks(*text);
    JsonEvents<Reader> events = {reader, 0, false};
    rapidjson::Reader parser;
    rapidjson::InsituStringStream in(&(*text)[0]);
    // The parser recurses, but only as deep as the events let it: each level
    // begins with an event, which refuses the level after JsonDepthLimit.
    // It is a fifth faster than the parser's iterative form.
    constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result = parser.Parse<flags>(in, events);
    error->clear();
    if (code != nullptr)
        *code = result.Code();
    if (result.IsError() && result.Code() == rapidjson::kParseErrorTermination && !events.tooDeep)
        return false;
    // The parser takes a NUL byte for the end of the text.
    size_t end = in.Tell();
    if (!result.IsError() && end < text->size())
        result.Set(rapidjson::kParseErrorDocumentRootNotSingular, end);
    if (!result.IsError())
        return true;
    if (code != nullptr)
        *code = result.Code();
    *error = JsonSyntaxError(*text, breaks, result.Offset(), result.Code(), events.tooDeep);
    return false;
}
