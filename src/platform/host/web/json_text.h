// json_text.h - JSON text for the page: what the host hands the page's script (menus, dialogs,
// boxes, file choosers) as one string, which the script reads with JSON.parse.
//
//   JsonText j;
//   j.open_object().key("caption").string(dialog.caption).key("widgets").open_array();
//   ... j.close_array().close_object();
//   const std::string& text = j.str();
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kulmera::web {

class JsonText {
public:
    JsonText& open_object() { return open('{'); }
    JsonText& close_object() { return close('}'); }
    JsonText& open_array() { return open('['); }
    JsonText& close_array() { return close(']'); }
    // A member's name, inside an object; its value follows.
    JsonText& key(std::string_view name) {
        string(name);
        text_ += ':';
        fresh_ = true;
        return *this;
    }
    // UTF-8 text as a JSON string (quotes, backslashes and control characters escaped).
    JsonText& string(std::string_view s);
    JsonText& number(std::int64_t n) {
        comma();
        text_ += std::to_string(n);
        return *this;
    }
    JsonText& boolean(bool b) {
        comma();
        text_ += b ? "true" : "false";
        return *this;
    }
    const std::string& str() const { return text_; }

private:
    JsonText& open(char c) {
        comma();
        text_ += c;
        fresh_ = true;
        return *this;
    }
    JsonText& close(char c) {
        text_ += c;
        fresh_ = false;
        return *this;
    }
    // Values after the first of an array or object are separated by commas.
    void comma() {
        if (!fresh_ && !text_.empty()) text_ += ',';
        fresh_ = false;
    }

    std::string text_;
    bool fresh_ = true; // nothing written yet at this level (or a value follows a key)
};

inline JsonText& JsonText::string(std::string_view s) {
    comma();
    text_ += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += ch;
        } else if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            text_ += "\\u00";
            text_ += kHex[c >> 4];
            text_ += kHex[c & 15];
        } else {
            text_ += ch;
        }
    }
    text_ += '"';
    return *this;
}

} // namespace kulmera::web
