#pragma once
// The payload of a custom event: nothing, an int, a text, a point, or an object of a known type.
// The poster owns whatever an object payload points to; it lives only while the event is delivered.

#include "engine/Geometry.h"

#include <string>
#include <typeinfo>

namespace pel {

class EventData {
public:
    enum class Kind { None, Int, Text, Point, Object };

    EventData() = default;
    EventData(int value) : kind_(Kind::Int), int_(value) {}
    EventData(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    EventData(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    EventData(Vec2 point) : kind_(Kind::Point), point_(point) {}
    template <class T> static EventData object(T* object) {
        EventData data;
        data.kind_ = Kind::Object;
        data.object_ = const_cast<void*>(static_cast<const void*>(object));
        data.type_ = &typeid(T);
        return data;
    }

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool isInt() const { return kind_ == Kind::Int; }
    int asInt(int fallback = 0) const { return kind_ == Kind::Int ? int_ : fallback; }
    const std::string& asText() const { return text_; }
    Vec2 asPoint() const { return point_; }
    // The object, when the payload is an object posted as exactly a T; nullptr otherwise.
    template <class T> T* as() const {
        return kind_ == Kind::Object && *type_ == typeid(T) ? static_cast<T*>(object_) : nullptr;
    }

private:
    Kind kind_ = Kind::None;
    int int_ = 0;
    std::string text_;
    Vec2 point_;
    void* object_ = nullptr;
    const std::type_info* type_ = &typeid(void);
};

} // namespace pel
