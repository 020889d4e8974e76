#pragma once
// Named notifications delivered at once, on the posting thread, to the observers registered
// for the name, in order of registration. Observers are weak: a target removes itself before
// it goes away (nodes are removed automatically on destruction). Observers may add or remove
// observers, themselves included, while a notification is being delivered; one removed
// before its turn is not called.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;
    static NotificationCenter* getInstance();

    // `sender`, when not null, limits the observer to notifications posted with that object.
    // A second registration of the same target and name is ignored.
    void addObserver(Ref* target, Handler handler, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const Ref* target, const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        Handler handler;
        Ref* sender;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace eng
