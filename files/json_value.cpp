// Building the tree of a JSON text from the parse events.
#include "files/json_value.h"

#include "files/json_parse.h"

JsonScalar ScalarOf(const JsonValue& v) {
    if (v.kind == JsonValue::Number)
        return NumberScalar(v.text);
    if (v.kind == JsonValue::String)
        return TextScalar(v.text);
    return OtherScalar();
}

const JsonValue* FindMember(const JsonValue& object, std::string_view key) {
    if (object.kind != JsonValue::Object)
        return nullptr;
    for (size_t i = object.keys.size(); i-- > 0;)
        if (object.keys[i] == key)
            return &object.items[i];
    return nullptr;
}

namespace {

// Each value goes into the open object or array; their places stay put,
// because an array or object grows only while it is the innermost one open.
struct TreeBuilder {
    JsonValue* root;
    std::vector<JsonValue*> open;
    std::string key; // of the next value in the innermost open object

    JsonValue* NewValue(JsonValue::Kind kind) {
        JsonValue* v = root;
        if (!open.empty()) {
            JsonValue* within = open.back();
            if (within->kind == JsonValue::Object)
                within->keys.push_back(key);
            within->items.emplace_back();
            v = &within->items.back();
        }
        v->kind = kind;
        return v;
    }

    bool Scalar(const JsonScalar& s) {
        JsonValue* v = NewValue(s.kind == JsonScalar::Text    ? JsonValue::String
                                : s.kind == JsonScalar::Other ? JsonValue::Other
                                                              : JsonValue::Number);
        v->text = s.s;
        return true;
    }
    bool Key(std::string_view k) {
        key = k;
        return true;
    }
    bool Open(bool object) {
        open.push_back(NewValue(object ? JsonValue::Object : JsonValue::Array));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    // "steps[0].start": where the parser was, for a fault inside a value.
    std::string Path() const {
        std::string path;
        for (const JsonValue* within : open) {
            bool object = within->kind == JsonValue::Object;
            if (within == open.back())
                path += object ? (path.empty() ? "" : ".") + key
                               : "[" + std::to_string(within->items.size()) + "]";
            else
                path += object ? (path.empty() ? "" : ".") + within->keys.back()
                               : "[" + std::to_string(within->items.size() - 1) + "]";
        }
        return path;
    }
};

} // namespace

bool ParseJsonValue(std::string* text, JsonValue* out, std::string* error) {
    *out = JsonValue{};
    TreeBuilder builder = {out, {}, {}};
    rapidjson::ParseErrorCode code;
    if (ParseJson(text, &builder, error, &code))
        return true;
    if (code == rapidjson::kParseErrorNumberTooBig && !builder.open.empty())
        *error = builder.Path() + ": " + *error;
    return false;
}
