// Named notifications: synchronous delivery to matching observers in the order added, the
// optional object and sender filter, removal of one or all, and changes made during a post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

class Notifications : public ::testing::Test {
protected:
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
    engine::testing::Harness h;
    std::vector<std::string> seen;
};

TEST_F(Notifications, PostReachesMatchingObserversAtOnceInTheOrderAdded) {
    Node* a = Node::create();
    Node* b = Node::create();
    center()->addObserver(a, [&](Ref*) { seen.push_back("a"); }, "SHARE");
    center()->addObserver(b, [&](Ref*) { seen.push_back("b"); }, "SHARE");
    center()->addObserver(b, [&](Ref*) { seen.push_back("b other"); }, "OTHER");
    center()->addObserver(a, [&](Ref*) { seen.push_back("a twice"); }, "SHARE");  // same pair: ignored
    center()->postNotification("SHARE");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(h.notifications(), (std::vector<std::string>{"SHARE"}));
}

TEST_F(Notifications, TheObjectIsPassedAndASenderFilters) {
    Node* observer = Node::create();
    Node* sender = Node::create();
    Node* stranger = Node::create();
    Ref* got = nullptr;
    int filtered = 0;
    center()->addObserver(observer, [&](Ref* o) { got = o; }, "ANY");
    center()->addObserver(observer, [&](Ref*) { ++filtered; }, "FROM", sender);
    center()->postNotification("ANY", stranger);
    EXPECT_EQ(got, stranger);
    center()->postNotification("FROM", stranger);
    center()->postNotification("FROM", sender);
    EXPECT_EQ(filtered, 1);
}

TEST_F(Notifications, RemoveOneOrAllForATarget) {
    Node* n = Node::create();
    center()->addObserver(n, [&](Ref*) { seen.push_back("x"); }, "X");
    center()->addObserver(n, [&](Ref*) { seen.push_back("y"); }, "Y");
    center()->removeObserver(n, "X");
    center()->postNotification("X");
    center()->postNotification("Y");
    EXPECT_EQ(seen, (std::vector<std::string>{"y"}));
    EXPECT_EQ(center()->removeAllObservers(n), 1);
    center()->postNotification("Y");
    EXPECT_EQ(seen.size(), 1u);
    center()->removeObserver(n, "never added");  // a miss does nothing
}

TEST_F(Notifications, ObserversMayChangeTheListAndFreeThemselvesDuringAPost) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* late = Node::create();
    first->retain();
    center()->addObserver(first, [&](Ref*) {
        seen.push_back("first");
        center()->removeObserver(second, "GO");
        center()->addObserver(late, [&](Ref*) { seen.push_back("late"); }, "GO");
        center()->removeAllObservers(first);
        first->release();  // the observer's last reference: held until its call returns
    }, "GO");
    center()->addObserver(second, [&](Ref*) { seen.push_back("second"); }, "GO");
    center()->postNotification("GO");
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    center()->postNotification("GO");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
    center()->removeAllObservers(late);
}

} // namespace
