#pragma once
// The engine's reference-counted string, array and dictionary objects. Arrays and
// dictionaries retain what they hold and release it when it is removed or they go away.
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class String : public Ref {
public:
    static String* create(const std::string& text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    // Lenient numeric reads: leading whitespace and sign, digits; 0 when nothing parses,
    // the nearest representable value when out of range.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;  // "1"/"true"/"yes" (any case) or a non-zero number
    bool isEqual(const String* other) const { return other && other->text_ == text_; }

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    std::size_t count() const { return items_.size(); }
    Ref* objectAtIndex(std::size_t index) const;  // null (and a log line) when out of range
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    void addObject(Ref* object);  // null is ignored
    void insertObject(Ref* object, std::size_t index);
    void removeObject(Ref* object);  // first occurrence
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();
    // Index of the first occurrence, or npos.
    std::size_t indexOfObject(const Ref* object) const;
    void exchangeObjectAtIndex(std::size_t i, std::size_t j);
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }
    ~Array() override;

private:
    Array() = default;
    std::vector<Ref*> items_;
};

class Dictionary : public Ref {
public:
    static Dictionary* create();
    std::size_t count() const { return items_.size(); }
    Ref* objectForKey(const std::string& key) const;  // null when absent
    // The value as a string object when it is one, else null.
    String* stringForKey(const std::string& key) const;
    // The text of a string value, or "" when the key is absent or not a string.
    std::string textForKey(const std::string& key) const;
    Dictionary* dictionaryForKey(const std::string& key) const;
    Array* arrayForKey(const std::string& key) const;
    void setObject(Ref* object, const std::string& key);  // null removes the key
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;  // sorted
    ~Dictionary() override;

private:
    Dictionary() = default;
    std::map<std::string, Ref*> items_;
};

// The number of objects in `array`; a missing array counts as empty.
inline std::size_t countOf(const Array* array) {
    return array ? array->count() : 0;
}

}  // namespace eng
