#pragma once
// Writes down, in order, the names of the notifications posted while it exists.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"

class NotificationRecorder {
public:
    explicit NotificationRecorder(std::initializer_list<const char*> names)
        : names_(names.begin(), names.end()), observer_(eng::Node::create()) {
        for (const std::string& name : names_) {
            eng::NotificationCenter::getInstance()->addObserver(
                observer_.get(), [this, name](eng::Ref*) { posted_.push_back(name); }, name);
        }
    }
    ~NotificationRecorder() {
        for (const std::string& name : names_) {
            eng::NotificationCenter::getInstance()->removeObserver(observer_.get(), name);
        }
    }
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    const std::vector<std::string>& posted() const { return posted_; }

private:
    std::vector<std::string> names_;
    eng::RefPtr<eng::Node> observer_;
    std::vector<std::string> posted_;
};
