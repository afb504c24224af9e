/*
 * Reads XML property lists into PlistValue trees and writes such trees back as XML. Loading
 * fetches the file's text and hands it to parse, where pugixml builds a document, the root is
 * checked to be a plist with exactly one value, and Reader turns that value into a tree
 * recursively. The first problem ends the reading, and the result then carries a null value and a
 * message, with a line number where one is known. The accessors of PlistValue convert between
 * scalar types and fall back to a default, a shared empty container or a shared null, so lookups
 * can be chained without checks.
 */
#include "engine/PropertyList.h"

#include "engine/FileSystem.h"
#include "engine/CharConv.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>

namespace pel {
namespace {

// One lasting null object stands in for whatever is not there, so the references returned by
// operator[] stay valid and v["a"]["b"] works even when "a" is missing.
const PlistValue& nullValue() {
    static const PlistValue null;
    return null;
}

// The result is a view into the argument's characters, so the string behind it must outlive the
// view.
std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Accepts surrounding blanks, one sign and a 0x prefix after the sign, so "-0x10" gives -16. Empty
// text, leftover characters and values outside 64 bits return false and leave `out` as it was.
bool parseInteger(std::string_view text, std::int64_t& out) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // At least one character must follow the prefix. A bare "0x" stays decimal and fails below, as
    // the parse stops at the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    constexpr std::uint64_t maxPositive = std::numeric_limits<std::int64_t>::max();
    if (negative) {
        // The negative range reaches one further than the positive one. That one magnitude,
        // 9223372036854775808, has no positive int64 form to negate, so the minimum is chosen
        // directly.
        if (magnitude > maxPositive + 1) return false;
        out = magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(magnitude);
    } else {
        if (magnitude > maxPositive) return false;
        out = static_cast<std::int64_t>(magnitude);
    }
    return true;
}

bool parseReal(std::string_view text, double& out) {
    std::string_view s = trim(text);
    // The plus sign is taken off by hand because from_chars style parsing does not accept it. This
    // also lets the "+infinity" that formatReal writes be read back.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = pel::fromChars(s.data(), s.data() + s.size(), out);
    // The number must use up all the text, so "1.5x" is refused instead of being read as 1.5.
    return ec == std::errc() && end == s.data() + s.size();
}

std::string formatReal(double d) {
    char buf[64];
    auto [end, ec] = pel::toChars(buf, buf + sizeof buf, d);
    if (ec != std::errc()) return "0";
    // The conversion writes no terminating zero, so the string is built from the range up to
    // `end`.
    std::string s(buf, end);
    if (s == "inf") return "+infinity";
    if (s == "-inf") return "-infinity";
    return s;
}

// All text and CDATA directly inside an element.
std::string elementText(const pugi::xml_node& node) {
    std::string text;
    // Text may come in several pieces, such as plain text around a CDATA section, and they are
    // joined in order. Text inside nested elements is not taken.
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

// Turns XML elements into values and remembers the first error. It holds only a view of the text
// and a reference to the name, so both must outlive it.
class Reader {
public:
    Reader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    // Returns false in every case, so a caller can report and leave in one statement. An error
    // already stored is kept.
    bool fail(const pugi::xml_node& at, const std::string& what) {
        if (error_.empty()) error_ = name_ + ": " + where(at.offset_debug()) + what;
        return false;
    }

    std::string where(std::ptrdiff_t offset) const {
        // An offset outside the text, such as the negative one pugixml gives when it knows no
        // position, yields no line prefix.
        if (offset < 0 || static_cast<size_t>(offset) > text_.size()) return {};
        long line = 1 + std::count(text_.begin(), text_.begin() + offset, '\n');
        return "line " + std::to_string(line) + ": ";
    }

    // Converts one element and calls itself for the members of containers. `out` is assigned only
    // once the whole element has been read, so a failure leaves it unchanged.
    bool read(const pugi::xml_node& node, PlistValue& out, int depth) {
        // Bounds the recursion so that deep nesting cannot exhaust the stack. The top value has
        // depth 0, so depth 256 still passes and 257 fails.
        if (depth > 256) return fail(node, "values nested too deeply");
        std::string_view tag = node.name();
        if (tag == "dict") {
            PlistValue::Dict dict;
            for (pugi::xml_node child = firstElement(node); child; child = nextElement(child)) {
                if (std::string_view(child.name()) != "key")
                    return fail(child, "expected <key> in <dict>, found <" + std::string(child.name()) + ">");
                std::string key = elementText(child);
                pugi::xml_node valueNode = nextElement(child);
                if (!valueNode) return fail(child, "key '" + key + "' has no value");
                // Two keys in a row mean that the first has no value; without this check the
                // second would be reported as an unknown element.
                if (std::string_view(valueNode.name()) == "key")
                    return fail(valueNode, "key '" + key + "' has no value");
                PlistValue value;
                if (!read(valueNode, value, depth + 1)) return false;
                // A repeated key is an error, since emplace keeps the earlier entry and the later
                // value would otherwise vanish silently.
                if (!dict.emplace(key, std::move(value)).second)
                    return fail(child, "duplicate key '" + key + "'");
                // Stepping onto the value lets the loop's nextElement move on to the following
                // key.
                child = valueNode;
            }
            out = PlistValue(std::move(dict));
        } else if (tag == "array") {
            PlistValue::Array array;
            for (pugi::xml_node child = firstElement(node); child; child = nextElement(child)) {
                // The element is added as null and then filled in place. The reference stays good
                // because nested calls build their own arrays.
                array.emplace_back();
                if (!read(child, array.back(), depth + 1)) return false;
            }
            out = PlistValue(std::move(array));
        } else if (tag == "string") {
            // String text is kept untrimmed, unlike dates and numbers.
            out = PlistValue(elementText(node));
        } else if (tag == "date") {
            // Dates are kept as plain strings, so writing the value back gives a <string>. The
            // copy is needed because trim returns a view into a temporary.
            out = PlistValue(std::string(trim(elementText(node))));
        } else if (tag == "data") {
            std::string text = elementText(node);
            // Only the white space is dropped; the encoded text is stored undecoded. The cast is
            // needed because isspace is undefined for negative char values.
            text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace((unsigned char)c); }),
                       text.end());
            out = PlistValue(std::move(text));
        } else if (tag == "integer") {
            std::string text = elementText(node);
            std::int64_t i = 0;
            if (!parseInteger(text, i)) return fail(node, "bad integer '" + std::string(trim(text)) + "'");
            out = PlistValue(i);
        } else if (tag == "real") {
            std::string text = elementText(node);
            double d = 0;
            if (!parseReal(text, d)) return fail(node, "bad real '" + std::string(trim(text)) + "'");
            out = PlistValue(d);
        } else if (tag == "true" || tag == "false") {
            // Blanks between the tags are tolerated, but any other text or a nested element is
            // refused.
            if (firstElement(node) || !trim(elementText(node)).empty())
                return fail(node, "<" + std::string(tag) + "/> must be empty");
            out = PlistValue(tag == "true");
        } else {
            return fail(node, "unknown element <" + std::string(tag) + ">");
        }
        return true;
    }

    // The element walkers skip the text nodes between tags, so indentation does not count as a
    // value.
    static pugi::xml_node firstElement(const pugi::xml_node& parent) {
        pugi::xml_node n = parent.first_child();
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        return n;
    }
    static pugi::xml_node nextElement(const pugi::xml_node& node) {
        pugi::xml_node n = node.next_sibling();
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        return n;
    }

    const std::string& error() const { return error_; }

private:
    std::string_view text_;
    const std::string& name_;
    std::string error_;
};

void writeValue(pugi::xml_node parent, const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::Null:
        // Null is written as an empty string element, so it reads back as an empty string and not
        // as null.
        parent.append_child("string");
        break;
    case PlistValue::Type::Bool:
        parent.append_child(value.asBool() ? "true" : "false");
        break;
    case PlistValue::Type::Integer:
        parent.append_child("integer").text().set(std::to_string(value.asInt64()).c_str());
        break;
    case PlistValue::Type::Real:
        parent.append_child("real").text().set(formatReal(value.asReal()).c_str());
        break;
    case PlistValue::Type::String: {
        pugi::xml_node s = parent.append_child("string");
        std::string text = value.asString();
        if (!text.empty()) s.append_child(pugi::node_pcdata).set_value(text.c_str());
        break;
    }
    case PlistValue::Type::Array: {
        pugi::xml_node a = parent.append_child("array");
        for (const PlistValue& element : value.asArray()) writeValue(a, element);
        break;
    }
    case PlistValue::Type::Dict: {
        pugi::xml_node d = parent.append_child("dict");
        for (const auto& [key, member] : value.asDict()) {
            d.append_child("key").text().set(key.c_str());
            writeValue(d, member);
        }
        break;
    }
    }
}

} // namespace

// ---- PlistValue

bool PlistValue::asBool(bool def) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_);
    case Type::Integer: return std::get<std::int64_t>(v_) != 0;
    case Type::Real: return std::get<double>(v_) != 0;
    case Type::String: {
        std::string_view s = trim(std::get<std::string>(v_));
        if (s == "true" || s == "YES" || s == "yes") return true;
        if (s == "false" || s == "NO" || s == "no") return false;
        double d = 0;
        if (parseReal(s, d)) return d != 0;
        return def;
    }
    default: return def;
    }
}

std::int64_t PlistValue::asInt64(std::int64_t def) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer: return std::get<std::int64_t>(v_);
    case Type::Real: {
        double d = std::get<double>(v_);
        if (!std::isfinite(d)) return def;
        // The limit lies a little below 2^63, about 9.223e18, so the cast further down cannot
        // overflow. Values from 9.2e18 up become the maximum; smaller ones lose their fraction, so
        // -2.7 gives -2.
        if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(d);
    }
    case Type::String: {
        const std::string& s = std::get<std::string>(v_);
        std::int64_t i = 0;
        // The integer form is tried first because a double cannot hold every 64-bit number
        // exactly. Text like "3.7" then goes through the real branch and gives 3, and an integer
        // too large for 64 bits ends at the limit.
        if (parseInteger(s, i)) return i;
        double d = 0;
        if (parseReal(s, d)) return PlistValue(d).asInt64(def);
        return def;
    }
    default: return def;
    }
}

int PlistValue::asInt(int def) const {
    std::int64_t i = asInt64(def);
    // Out-of-range values stop at the nearest int limit instead of wrapping: with a 32-bit int,
    // 5000000000 gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(i, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

double PlistValue::asReal(double def) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    // Integers beyond 2^53 may be rounded, as a double has no more exact digits.
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
    case Type::Real: return std::get<double>(v_);
    case Type::String: {
        double d = 0;
        return parseReal(std::get<std::string>(v_), d) ? d : def;
    }
    default: return def;
    }
}

std::string PlistValue::asString(const std::string& def) const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? "true" : "false";
    case Type::Integer: return std::to_string(std::get<std::int64_t>(v_));
    case Type::Real: return formatReal(std::get<double>(v_));
    case Type::String: return std::get<std::string>(v_);
    default: return def;
    }
}

// A value of another type gives a shared empty array, so callers can loop over the result without
// checking the type.
const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return isArray() ? std::get<Array>(v_) : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return isDict() ? std::get<Dict>(v_) : empty;
}

size_t PlistValue::size() const {
    if (isArray()) return std::get<Array>(v_).size();
    if (isDict()) return std::get<Dict>(v_).size();
    return 0;
}

// Unlike operator[], this tells a missing key (nullptr) from a key whose value is null. The
// pointer leads into this value's own dict and is good only while that entry exists.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (!isDict()) return nullptr;
    const Dict& d = std::get<Dict>(v_);
    auto it = d.find(key);
    return it == d.end() ? nullptr : &it->second;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* v = find(key);
    return v ? *v : nullValue();
}

const PlistValue& PlistValue::operator[](size_t index) const {
    if (!isArray()) return nullValue();
    const Array& a = std::get<Array>(v_);
    return index < a.size() ? a[index] : nullValue();
}

const PlistValue& PlistValue::operator[](int index) const {
    return index < 0 ? nullValue() : (*this)[static_cast<size_t>(index)];
}

// Write access turns the value into an array if it is not one, discarding what it held; dict()
// does the same for dictionaries.
PlistValue::Array& PlistValue::array() {
    if (!isArray()) v_ = Array{};
    return std::get<Array>(v_);
}

PlistValue::Dict& PlistValue::dict() {
    if (!isDict()) v_ = Dict{};
    return std::get<Dict>(v_);
}

bool PlistValue::erase(const std::string& key) { return isDict() && std::get<Dict>(v_).erase(key) > 0; }

// ---- PropertyList

PropertyList::Result PropertyList::load(const std::string& path) {
    std::string error;
    // A file that cannot be read becomes an error in the result, and kLargestFile is passed along
    // as the size limit.
    std::optional<std::string> text = FileSystem::get().readContent(path, kLargestFile, &error);
    if (!text) return {PlistValue(), path + ": cannot read the file (" + error + ")"};
    return parse(*text, path);
}

PropertyList::Result PropertyList::parse(std::string_view text, const std::string& nameForErrors) {
    Reader reader(text, nameForErrors);
    pugi::xml_document doc;
    // The white space flag keeps text that is an element's only content, so a <string> of two
    // blanks survives. Fixing the encoding to UTF-8 avoids a conversion, so pugixml's offsets
    // match the positions in `text` that where() counts lines by.
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(),
                                                    pugi::parse_default | pugi::parse_ws_pcdata_single,
                                                    pugi::encoding_utf8);
    if (!parsed)
        return {PlistValue(), nameForErrors + ": not XML (" + reader.where(parsed.offset) + parsed.description() + ")"};

    pugi::xml_node root = doc.document_element();
    if (!root) return {PlistValue(), nameForErrors + ": no <plist> element (the document is empty)"};
    if (std::string_view(root.name()) != "plist")
        return {PlistValue(), nameForErrors + ": no <plist> element (the root element is <" +
                                  std::string(root.name()) + ">)"};
    pugi::xml_node top = Reader::firstElement(root);
    if (!top) return {PlistValue(), nameForErrors + ": the <plist> element holds no value"};
    if (Reader::nextElement(top)) {
        // Goes through the reader so that the message names the line of the surplus value.
        reader.fail(Reader::nextElement(top), "the <plist> element holds more than one value");
        return {PlistValue(), reader.error()};
    }
    PlistValue value;
    if (!reader.read(top, value, 0)) return {PlistValue(), reader.error()};
    // An empty error text marks success.
    return {std::move(value), {}};
}

std::string PropertyList::write(const PlistValue& value) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // Only types that PlistValue knows are written, so text read from a <date> or <data> element
    // comes out as a <string>.
    writeValue(plist, value);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace pel
