#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"

namespace {

using namespace eng;

class NotificationTest : public ::testing::Test {
protected:
    void TearDown() override { Director::reset(); }
    NotificationCenter* center = NotificationCenter::getInstance();
    std::vector<std::string> log_;
    std::function<void(Ref*)> note(const std::string& what) {
        return [this, what](Ref* object) {
            auto* s = dynamic_cast<String*>(object);
            log_.push_back(what + (s ? ":" + s->getString() : ""));
        };
    }
};

TEST_F(NotificationTest, ObserversGetTheirNameInOrderAndSenderFiltersApply) {
    RefPtr<Node> a(Node::create()), b(Node::create()), c(Node::create());
    RefPtr<String> sender(String::create("s"));
    center->addObserver(a.get(), note("a"), "KEYINTERMOBOPEN");
    center->addObserver(a.get(), note("a again"), "KEYINTERMOBOPEN");  // ignored
    center->addObserver(b.get(), note("b"), "KEYINTERMOBCLOSE");
    center->addObserver(c.get(), note("c"), "KEYINTERMOBOPEN", sender.get());
    center->postNotification("KEYINTERMOBOPEN");
    center->postNotification("KEYINTERMOBOPEN", sender.get());
    center->postNotification("unknown");
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "a:s", "c:s"}));

    log_.clear();
    center->removeObserver(a.get(), "KEYINTERMOBOPEN");
    center->postNotification("KEYINTERMOBOPEN", sender.get());
    center->postNotification("KEYINTERMOBCLOSE");
    EXPECT_EQ(log_, (std::vector<std::string>{"c:s", "b"}));
    center->removeAllObservers(c.get());
    EXPECT_FALSE(center->hasObserver(c.get(), "KEYINTERMOBOPEN"));
    EXPECT_TRUE(center->hasObserver(b.get(), "KEYINTERMOBCLOSE"));
}

TEST_F(NotificationTest, ObserversMayRemoveThemselvesAndOthersWhileNotified) {
    RefPtr<Node> a(Node::create()), b(Node::create()), c(Node::create());
    center->addObserver(
        a.get(),
        [&](Ref*) {
            log_.push_back("a");
            center->removeObserver(a.get(), "n");
            center->removeAllObservers(b.get());
            center->addObserver(c.get(), note("c"), "n");  // registered for the next post
        },
        "n");
    center->addObserver(b.get(), note("b"), "n");
    center->postNotification("n");
    center->postNotification("n");
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationTest, ADestroyedNodeStopsObserving) {
    Node* n = Node::create();
    center->addObserver(n, note("n"), "n");
    AutoreleasePool::shared().drain();  // destroys the node
    center->postNotification("n");
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(center->hasObserver(n, "n"));
}

}  // namespace
