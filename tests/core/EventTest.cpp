/*
 * Exercises Event through listeners that write their name and the raised value to a shared log, so
 * one comparison checks both who was called and in what order. The cases cover duplicate
 * subscriptions, changes made while a raise is running, and removal by key.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace {

using Engine::Event;
using ::testing::ElementsAre;

// Borrows the log and the events, which must outlive it. The removing handlers log first, so the
// log shows that they ran.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* event = nullptr;
    Listener* other = nullptr;

    void OnValue(int value) { log->push_back(name + std::to_string(value)); }
    void UnsubscribeSelf(int value) {
        log->push_back(name + std::to_string(value));
        event->Unsubscribe(this, &Listener::UnsubscribeSelf);
    }
    void UnsubscribeOther(int value) {
        log->push_back(name + std::to_string(value));
        event->Unsubscribe(other, &Listener::OnValue);
    }
};

TEST(Event, RaisesInSubscriptionOrderAndCountsDuplicates) {
    std::vector<std::string> log;
    Event<int> event;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    EXPECT_FALSE(event.HasSubscribers());
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_THAT(log, ElementsAre("a1", "b1", "a1"));

    log.clear();
    event.Unsubscribe(&a, &Listener::OnValue);  // one removal removes one subscription
    event.Raise(2);
    EXPECT_THAT(log, ElementsAre("a2", "b2"));
    event.UnsubscribeAll(&a);
    event.UnsubscribeAll(&b);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, ChangesDuringARaiseCountFromTheNextRaise) {
    std::vector<std::string> log;
    Event<int> event;
    Listener self{&log, "self", &event};
    Listener remover{&log, "remover", &event};
    Listener victim{&log, "victim", &event};
    remover.other = &victim;
    event.Subscribe(&self, &Listener::UnsubscribeSelf);
    event.Subscribe(&remover, &Listener::UnsubscribeOther);
    event.Subscribe(&victim, &Listener::OnValue);
    // A lambda cannot be named for removal as a member function can, but it still belongs to the
    // owner passed with it.
    event.Subscribe(&self, [&](int v) {
        event.Subscribe(&victim, &Listener::OnValue);
        log.push_back("adder" + std::to_string(v));
    });

    event.Raise(1);
    EXPECT_THAT(log, ElementsAre("self1", "remover1", "victim1", "adder1"));
    log.clear();
    // The remover drops the subscription that the adder made in the first raise, yet victim2 is
    // still logged because removals wait for the next raise. The adder's new one stays silent for
    // now.
    event.Raise(2);
    EXPECT_THAT(log, ElementsAre("remover2", "adder2", "victim2"));
}

TEST(Event, CallablesOfOneOwnerAreToldApartByKey) {
    int first = 0;
    int second = 0;
    Event<> event;
    int owner = 0;
    event.Subscribe(
        &owner, [&] { ++first; }, 1);
    event.Subscribe(
        &owner, [&] { ++second; }, 2);
    // Both callables share an owner, so the key alone decides that the first goes.
    event.Unsubscribe(&owner, 1);
    event();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
