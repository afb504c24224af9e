#pragma once
// XML property lists: a tree of dictionaries, arrays, strings, integers, reals and booleans.
//
// Reading never crashes on bad content: PropertyList::load/parse return either the value or an error text
// that names the file and says what is wrong and where ("strings.plist: line 7: bad integer 'x1'").
// <date> and <data> elements are read as strings (the data's base64 text without white space).
// Lookups on a value of the wrong kind return defaults, empty containers or nullptr.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace pel {

class PlistValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>; // keys in sorted order

    PlistValue() = default;
    PlistValue(bool b) : v_(b) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    PlistValue(T i) : v_(static_cast<std::int64_t>(i)) {}
    PlistValue(double d) : v_(d) {}
    PlistValue(float f) : v_(static_cast<double>(f)) {}
    PlistValue(std::string s) : v_(std::move(s)) {}
    PlistValue(const char* s) : v_(std::string(s)) {}
    PlistValue(Array a) : v_(std::move(a)) {}
    PlistValue(Dict d) : v_(std::move(d)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDict() const { return type() == Type::Dict; }

    // Scalar reads with light conversion: numbers and booleans convert into each other, a string holding
    // a whole number ("12", " 3.5 ", "true"/"false") converts to it; anything else gives the default.
    bool asBool(bool def = false) const;
    std::int64_t asInt64(std::int64_t def = 0) const;
    int asInt(int def = 0) const; // clamped to int's range
    double asReal(double def = 0) const;
    float asFloat(float def = 0) const { return static_cast<float>(asReal(def)); }
    // Strings as they are; numbers and booleans as text ("12", "0.5", "true"); containers and null: def.
    std::string asString(const std::string& def = {}) const;

    // Containers; an empty one when the value is of another kind.
    const Array& asArray() const;
    const Dict& asDict() const;
    size_t size() const; // elements of an array or dictionary, else 0

    // Dictionary member or nullptr (missing key, or not a dictionary).
    const PlistValue* find(const std::string& key) const;
    // Dictionary member / array element, or a null value; chains safely: v["a"]["b"][0].asInt().
    const PlistValue& operator[](const std::string& key) const;
    const PlistValue& operator[](const char* key) const { return (*this)[std::string(key)]; }
    const PlistValue& operator[](size_t index) const;
    const PlistValue& operator[](int index) const;

    // Mutable access for building values; turns a null value into an empty container of that kind.
    // (Any other kind is replaced by an empty container.)
    Array& array();
    Dict& dict();
    void set(const std::string& key, PlistValue value) { dict()[key] = std::move(value); }
    void push(PlistValue value) { array().push_back(std::move(value)); }
    bool erase(const std::string& key); // true when the key was there

    bool operator==(const PlistValue& other) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dict> v_;
};

class PropertyList {
public:
    struct Result {
        PlistValue value;  // the root value; null on error
        std::string error; // empty on success
        bool ok() const { return error.empty(); }
        explicit operator bool() const { return ok(); }
    };

    static constexpr std::uintmax_t kLargestFile = 16u << 20; // bytes; the largest list we ship is 130 KB

    // Reads a file through FileSystem (a resource path or an absolute path): a regular file of at most
    // kLargestFile bytes. Does not log.
    static Result load(const std::string& path);
    // Parses XML text; `nameForErrors` starts every error message.
    static Result parse(std::string_view text, const std::string& nameForErrors);
    // XML text of a complete property-list document. Null values are written as empty strings.
    static std::string write(const PlistValue& value);
};

} // namespace pel
