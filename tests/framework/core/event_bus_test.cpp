/*
 * Exercises the event bus that hands records of a given type to their subscribers, newest
 * subscription first. Listeners write "id:payload" entries into one journal owned by the fixture,
 * so a single expected vector fixes who was called, how often and in what order. Optional actions
 * inside the GameEvent handler subscribe, unsubscribe or destroy listeners while a trigger is
 * still walking its subscribers. Cases that trigger more than once clear the journal in between,
 * so that later entries stand alone.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventRegister.h"
#include "framework/core/GameEvent.h"
#include "framework/core/MMEventManager.h"
#include "framework/core/MMGameEvent.h"
#include "tests/support/EngineFixture.h"

namespace {

struct OtherRecord {
    int value = 0;
};

// Records each call in a shared journal and runs an optional action inside its handler.
class Listener : public MMEventListener<GameEvent>, public MMEventListener<OtherRecord> {
public:
    // The journal is kept by reference, so it has to outlive the listener that writes to it.
    Listener(std::string id, std::vector<std::string>& journal) : m_Id(std::move(id)), m_Journal(journal) {}
    void OnMMEvent(GameEvent e) override {
        // The entry goes in before the action runs, so the journal shows this call even when the
        // action changes the subscriptions.
        m_Journal.push_back(m_Id + ":" + e.name);
        if (onGameEvent) onGameEvent();
    }
    void OnMMEvent(OtherRecord r) override { m_Journal.push_back(m_Id + ":" + std::to_string(r.value)); }
    std::function<void()> onGameEvent;

private:
    std::string m_Id;
    std::vector<std::string>& m_Journal;
};

bool Subscribed(const Listener& l) {
    // The bus is asked by base address. The cast compiles only because both MMEventListener bases
    // lead to one shared MMEventListenerBase, so a listener has a single address for all its
    // record types.
    return MMEventManager::SubscriptionExists(typeid(GameEvent), static_cast<const MMEventListenerBase*>(&l));
}

class EventBusTest : public EngineTesting::EngineTest {
protected:
    // Must stay declared before the listeners: members are built in declaration order and
    // destroyed in reverse, and each listener binds to this vector.
    std::vector<std::string> journal;
    Listener a{"A", journal}, b{"B", journal}, c{"C", journal}, d{"D", journal};
};

TEST_F(EventBusTest, CallsNewestSubscriberFirst) {
    MMEventManager::AddListener<GameEvent>(&a);
    MMEventManager::AddListener<GameEvent>(&b);
    MMEventManager::AddListener<GameEvent>(&c);
    GameEvent::Trigger(GameEvent::GameLoaded);
    EXPECT_EQ(journal, (std::vector<std::string>{"C:GameLoaded", "B:GameLoaded", "A:GameLoaded"}));
}

TEST_F(EventBusTest, ListenerRemovingItselfMidTriggerStillLetsOlderOnesRun) {
    MMEventManager::AddListener<GameEvent>(&a);
    MMEventManager::AddListener<GameEvent>(&b);
    MMEventManager::AddListener<GameEvent>(&c);
    // b is in the middle of the order C, B, A, so a removal that upset the walk would show as a
    // lost or repeated "A:x".
    b.onGameEvent = [&] { MMEventManager::RemoveListener<GameEvent>(&b); };
    GameEvent::Trigger("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"C:x", "B:x", "A:x"}));
    EXPECT_FALSE(Subscribed(b));
    journal.clear();
    GameEvent::Trigger("y");
    EXPECT_EQ(journal, (std::vector<std::string>{"C:y", "A:y"}));
}

TEST_F(EventBusTest, EveryListenerRemovingItselfEmptiesTheTypeDuringTheTrigger) {
    MMEventManager::AddListener<GameEvent>(&a);
    MMEventManager::AddListener<GameEvent>(&b);
    a.onGameEvent = [&] { MMEventManager::RemoveListener<GameEvent>(&a); };
    // b is newer and leaves first, then a leaves as the last subscriber, so the type has no
    // listeners left while the trigger is still returning.
    b.onGameEvent = [&] { MMEventManager::RemoveListener<GameEvent>(&b); };
    GameEvent::Trigger("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"B:x", "A:x"}));
    EXPECT_FALSE(Subscribed(a));
    EXPECT_FALSE(Subscribed(b));
}

// A listener destroyed without unsubscribing leaves the bus: the next trigger never reaches
// freed memory.
TEST_F(EventBusTest, DestroyedListenerIsDroppedFromTheBus) {
    MMEventManager::AddListener<GameEvent>(&a);
    auto gone = std::make_unique<Listener>("G", journal);
    MMEventManager::AddListener<GameEvent>(gone.get());
    MMEventManager::AddListener<OtherRecord>(gone.get());
    // Taken while the listener is alive, because converting to the shared base needs a live object
    // and gone.get() is null after the reset. Afterwards it serves only as a lookup key.
    const MMEventListenerBase* address = gone.get();
    gone.reset();
    EXPECT_FALSE(MMEventManager::SubscriptionExists(typeid(GameEvent), address));
    EXPECT_FALSE(MMEventManager::SubscriptionExists(typeid(OtherRecord), address));
    GameEvent::Trigger("x");
    // The destroyed listener was the only one for this type; had it been kept, "G:3" would follow
    // "A:x" in the journal.
    MMEventManager::TriggerEvent(OtherRecord{3});
    EXPECT_EQ(journal, (std::vector<std::string>{"A:x"}));
}

// A handler that destroys or unsubscribes another listener: that one is skipped, every other
// subscriber is called once.
TEST_F(EventBusTest, ListenerDestroyedOrRemovedByAnEarlierHandlerIsSkipped) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy);
        journal.clear();
        auto victim = std::make_unique<Listener>("V", journal);
        MMEventManager::AddListener<GameEvent>(&a);
        // The victim sits between a and b in age, so b's handler runs before its turn comes.
        // Without the removal the journal would read C, B, V, A.
        MMEventManager::AddListener<GameEvent>(victim.get());
        MMEventManager::AddListener<GameEvent>(&b);
        MMEventManager::AddListener<GameEvent>(&c);
        b.onGameEvent = [&] {
            if (destroy)
                victim.reset();
            else
                MMEventManager::RemoveListener<GameEvent>(victim.get());
        };
        GameEvent::Trigger("x");
        EXPECT_EQ(journal, (std::vector<std::string>{"C:x", "B:x", "A:x"}));
        // The fixture's listeners outlive the round. They are taken off so that the next round
        // subscribes everyone afresh, with its new victim again older than b.
        for (Listener* l : {&a, &b, &c}) MMEventManager::RemoveListener<GameEvent>(l);
        // The action refers to this round's victim and loop variable, so it must not survive into
        // the next round.
        b.onGameEvent = nullptr;
    }
}

TEST_F(EventBusTest, ListenerAddedMidTriggerWaitsForTheNextTrigger) {
    MMEventManager::AddListener<GameEvent>(&a);
    MMEventManager::AddListener<GameEvent>(&b);
    b.onGameEvent = [&] {
        // EventRegister feeds the same bus. Being newest, d would come first, but the running
        // trigger has already begun, so d first appears as "D:y".
        EventRegister::MMEventStartListening<GameEvent>(&d);
        b.onGameEvent = nullptr;
    };
    GameEvent::Trigger("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"B:x", "A:x"}));
    journal.clear();
    GameEvent::Trigger("y");
    EXPECT_EQ(journal, (std::vector<std::string>{"D:y", "B:y", "A:y"}));
}

TEST_F(EventBusTest, DoubleSubscriptionIsOneAndOneRemovalEndsIt) {
    MMEventManager::AddListener<GameEvent>(&a);
    // A second subscription must not add a second entry: one trigger gives one "A:x", and one
    // removal is enough to end it.
    MMEventManager::AddListener<GameEvent>(&a);
    GameEvent::Trigger("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:x"}));
    MMEventManager::RemoveListener<GameEvent>(&a);
    EXPECT_FALSE(Subscribed(a));
    MMEventManager::RemoveListener<GameEvent>(&a);  // not subscribed: no effect
    journal.clear();
    GameEvent::Trigger("y");
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusTest, RecordTypesAreSeparateForOneListener) {
    MMEventManager::AddListener<GameEvent>(&a);
    EventRegister::MMEventStartListening<OtherRecord>(&a);
    // Order is kept per record type. For OtherRecord b is newer than a, hence "B:7" before "A:7".
    MMEventManager::AddListener<OtherRecord>(&b);
    MMEventManager::TriggerEvent(OtherRecord{7});
    EXPECT_EQ(journal, (std::vector<std::string>{"B:7", "A:7"}));
    EventRegister::MMEventStopListening<OtherRecord>(&a);
    EXPECT_TRUE(Subscribed(a));  // still listening for GameEvent
    journal.clear();
    GameEvent::Trigger(GameEvent::CloseShop);
    MMGameEvent::Trigger("nobody listens");  // ignored
    EXPECT_EQ(journal, (std::vector<std::string>{"A:CloseShop"}));
    // The static record is filled in by the trigger even though no listener receives it.
    EXPECT_EQ(MMGameEvent::e.EventName, "nobody listens");
}

TEST_F(EventBusTest, TriggerWithoutListenersDoesNothing) {
    GameEvent::Trigger(GameEvent::GameLoaded);
    EXPECT_EQ(GameEvent::e.name, "GameLoaded");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, ""));
}

}  // namespace
