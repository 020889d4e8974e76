#include "engine/Containers.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace eng {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatString(format, args);
    va_end(args);
    return create(text);
}

int String::intValue() const {
    errno = 0;
    long long v = std::strtoll(text_.c_str(), nullptr, 10);
    if (v > 2147483647LL) return 2147483647;
    if (v < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

double String::doubleValue() const {
    double v = std::strtod(text_.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

float String::floatValue() const {
    double v = doubleValue();
    if (v > 3.4e38) return 3.4e38f;
    if (v < -3.4e38) return -3.4e38f;
    return static_cast<float>(v);
}

bool String::boolValue() const {
    const char* t = text_.c_str();
    if (strcasecmp(t, "true") == 0 || strcasecmp(t, "yes") == 0) return true;
    return doubleValue() != 0.0;
}

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* a = create();
    a->items_.reserve(capacity);
    return a;
}

Array::~Array() {
    removeAllObjects();
}

Ref* Array::objectAtIndex(std::size_t index) const {
    if (index >= items_.size()) {
        log("Array::objectAtIndex %zu out of range (%zu)", index, items_.size());
        return nullptr;
    }
    return items_[index];
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) return;
    object->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())),
                  object);
}

void Array::removeObject(Ref* object) {
    auto it = std::find(items_.begin(), items_.end(), object);
    if (it == items_.end()) return;
    items_.erase(it);
    object->release();
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    Ref* object = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void Array::removeLastObject() {
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* object : old) object->release();
}

std::size_t Array::indexOfObject(const Ref* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? npos : static_cast<std::size_t>(it - items_.begin());
}

void Array::exchangeObjectAtIndex(std::size_t i, std::size_t j) {
    if (i < items_.size() && j < items_.size()) std::swap(items_[i], items_[j]);
}

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary::~Dictionary() {
    removeAllObjects();
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

String* Dictionary::stringForKey(const std::string& key) const {
    return dynamic_cast<String*>(objectForKey(key));
}

std::string Dictionary::textForKey(const std::string& key) const {
    String* s = stringForKey(key);
    return s ? s->getString() : std::string();
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(const std::string& key) const {
    return dynamic_cast<Array*>(objectForKey(key));
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    object->retain();
    auto it = items_.find(key);
    if (it != items_.end()) {
        it->second->release();
        it->second = object;
    } else {
        items_.emplace(key, object);
    }
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end()) return;
    Ref* object = it->second;
    items_.erase(it);
    object->release();
}

void Dictionary::removeAllObjects() {
    std::map<std::string, Ref*> old;
    old.swap(items_);
    for (auto& kv : old) kv.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    for (auto& kv : items_) keys.push_back(kv.first);
    return keys;
}

}  // namespace eng
