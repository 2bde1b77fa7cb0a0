/*
 * Pins down how the one shared language manager stores the language and notifies its listeners.
 * The first tests register callbacks under an owner address, and the later ones use
 * LanguageListener, which ties a registration to an object's lifetime. As the manager outlives
 * each test, every listener must be gone before TearDown, or its callback would keep pointing into
 * a destroyed fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "translations/language_manager.h"

namespace ombrivo {
namespace {

// Every test starts and ends in Italian with no listener, as the program does at start.
class LanguageManagerTest : public ::testing::Test {
  protected:
    // An assertion, so that a listener left by an earlier test stops this one before it gives
    // misleading results.
    void SetUp() override { ASSERT_EQ(lang_manager().listener_count(), 0u); }
    void TearDown() override {
        lang_manager().set_language("it");
        EXPECT_EQ(lang_manager().listener_count(), 0u);
    }
    std::vector<std::string> calls;
    // Only their addresses matter, as keys for the registrations; the values are not used.
    int a = 0, b = 0, c = 0;  // owners
};

// Needs no fixture, and holds in any test order because TearDown sets Italian again.
TEST(LanguageManagerStart, ItalianAndNoListenersAtStart) {
    EXPECT_EQ(lang_manager().language(), "it");
    EXPECT_EQ(lang_manager().listener_count(), 0u);
}

TEST_F(LanguageManagerTest, EveryAccessGivesTheSameManagerUnchanged) {
    lang_manager().set_language("fr");
    lang_manager().register_listener(&a, [] {});
    LanguageManager& again = LanguageManager::instance();
    EXPECT_EQ(&again, &lang_manager());
    EXPECT_EQ(again.language(), "fr");
    EXPECT_TRUE(again.is_registered(&a));
    lang_manager().unregister_listener(&a);
}

TEST_F(LanguageManagerTest, FiveCodesAreTakenAndEachNotifies) {
    lang_manager().register_listener(&a, [this] { calls.emplace_back(lang_manager().language()); });
    // The repeated "en" shows that setting the current language again still notifies.
    for (const char* code : {"en", "en", "fr", "de", "es", "it"}) {
        lang_manager().set_language(code);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"en", "en", "fr", "de", "es", "it"}));
    lang_manager().unregister_listener(&a);
}

TEST_F(LanguageManagerTest, OtherCodesChangeNothingAndNotifyNoOne) {
    lang_manager().set_language("de");
    lang_manager().register_listener(&a, [this] { calls.emplace_back("called"); });
    // Codes must match exactly: other case, added blanks, a shortened code and a longer one are
    // all refused.
    for (const char* code : {"EN", "English", "", "it ", " it", "i", "itt"}) {
        lang_manager().set_language(code);
        EXPECT_EQ(lang_manager().language(), "de") << '"' << code << '"';
    }
    EXPECT_TRUE(calls.empty());
    lang_manager().unregister_listener(&a);
}

TEST_F(LanguageManagerTest, ListenersAreCalledInRegistrationOrder) {
    // b comes first so that registration order differs from the order of the owners' addresses.
    lang_manager().register_listener(&b, [this] { calls.emplace_back("b"); });
    lang_manager().register_listener(&a, [this] { calls.emplace_back("a"); });
    lang_manager().register_listener(&c, [this] { calls.emplace_back("c"); });
    lang_manager().set_language("en");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c"}));
    for (const void* owner : {&a, &b, &c}) {
        lang_manager().unregister_listener(owner);
    }
}

TEST_F(LanguageManagerTest, FailingListenerIsSwallowedAndStaysRegistered) {
    lang_manager().register_listener(&a, [this] { calls.emplace_back("a"); });
    lang_manager().register_listener(&b, [this] {
        calls.emplace_back("b");
        throw std::runtime_error("view broke");
    });
    lang_manager().register_listener(&c, [this] { calls.emplace_back("c"); });
    EXPECT_NO_THROW(lang_manager().set_language("es"));
    EXPECT_EQ(lang_manager().language(), "es");
    // The second change shows that b is still registered after throwing, and that c is reached
    // both times.
    EXPECT_NO_THROW(lang_manager().set_language("en"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
    for (const void* owner : {&a, &b, &c}) {
        lang_manager().unregister_listener(owner);
    }
}

TEST_F(LanguageManagerTest, NonStandardExceptionLeavesAtOnceWithTheNewLanguage) {
    // Not derived from std::exception, so it is not swallowed as the runtime_error of the previous
    // test is.
    struct Stop {};
    lang_manager().register_listener(&a, [] { throw Stop{}; });
    lang_manager().register_listener(&b, [this] { calls.emplace_back("b"); });
    EXPECT_THROW(lang_manager().set_language("de"), Stop);
    EXPECT_EQ(lang_manager().language(), "de");
    // b was registered after the throwing listener, so the notification ended before reaching it.
    EXPECT_TRUE(calls.empty());
    lang_manager().unregister_listener(&a);
    lang_manager().unregister_listener(&b);
}

TEST_F(LanguageManagerTest, OneRegistrationPerOwner) {
    lang_manager().register_listener(&a, [this] { calls.emplace_back("first"); });
    // A second registration under the same owner is ignored and the first callback stays.
    lang_manager().register_listener(&a, [this] { calls.emplace_back("second"); });
    EXPECT_EQ(lang_manager().listener_count(), 1u);
    lang_manager().set_language("en");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    lang_manager().unregister_listener(&a);
    EXPECT_FALSE(lang_manager().is_registered(&a));
    // Removing an owner twice, or one that was never registered as b here, has no effect.
    lang_manager().unregister_listener(&a);
    lang_manager().unregister_listener(&b);
    EXPECT_EQ(lang_manager().listener_count(), 0u);
}

TEST_F(LanguageManagerTest, NotificationCallsExactlyThoseRegisteredWhenItBegan) {
    // a unregisters itself and c, then registers b; c is still called, b is not.
    lang_manager().register_listener(&a, [this] {
        calls.emplace_back("a");
        // The callback goes on using its captured `this` after this call, so the manager has to
        // keep it alive until it returns.
        lang_manager().unregister_listener(&a);
        lang_manager().unregister_listener(&c);
        lang_manager().register_listener(&b, [this] { calls.emplace_back("b"); });
    });
    lang_manager().register_listener(&c, [this] { calls.emplace_back("c"); });
    lang_manager().set_language("fr");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    // By now only b is registered, so this change reaches the listener that the previous one left
    // out.
    lang_manager().set_language("it");
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    lang_manager().unregister_listener(&b);
}

TEST_F(LanguageManagerTest, ListenerMayChangeTheLanguageAgain) {
    lang_manager().register_listener(&a, [this] {
        calls.emplace_back(lang_manager().language());
        // The condition ends the recursion: "en" sets "de", the nested notification logs "de" and
        // goes no further. The outer call must not put "en" back afterwards.
        if (lang_manager().language() == "en") {
            lang_manager().set_language("de");
        }
    });
    lang_manager().set_language("en");
    EXPECT_EQ(calls, (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(lang_manager().language(), "de");
    lang_manager().unregister_listener(&a);
}

// A view that rebuilds on a language change, as the shell's views do.
struct View {
    explicit View(std::vector<std::string>& log, std::string name)
        : log(log), name(std::move(name)) {}
    void refresh_ui() { log.push_back(name); }
    // Held by reference, so the log must outlive the view; the tests pass the fixture's own
    // vector.
    std::vector<std::string>& log;
    std::string name;
    // Declared last, so it registers once the other members are ready and is destroyed before
    // them; no notification can meet a half-destroyed view.
    LanguageListener listener{[this] { refresh_ui(); }};
};

TEST_F(LanguageManagerTest, ListenerHandleRegistersForItsLifetime) {
    {
        View view(calls, "view");
        EXPECT_EQ(lang_manager().listener_count(), 1u);
        EXPECT_TRUE(view.listener.connected());
        lang_manager().set_language("en");
    }
    EXPECT_EQ(lang_manager().listener_count(), 0u);
    // The view is gone, so this change must add nothing to the log.
    lang_manager().set_language("fr");
    EXPECT_EQ(calls, std::vector<std::string>{"view"});
}

TEST_F(LanguageManagerTest, DisconnectedHandleIsNeverCalledAgain) {
    View view(calls, "view");
    view.listener.disconnect();
    // A repeated disconnect is harmless, and the destructor later meets a handle that is already
    // disconnected.
    view.listener.disconnect();
    EXPECT_FALSE(view.listener.connected());
    lang_manager().set_language("en");
    EXPECT_TRUE(calls.empty());
}

TEST_F(LanguageManagerTest, ViewDestroyedEarlierInTheSameNotificationIsSkipped) {
    // The first listener replaces the second view, as switching views does: the destroyed view is
    // skipped and its replacement waits for the next change.
    std::unique_ptr<View> second;
    std::unique_ptr<View> replacement;
    // Declared after both pointers it captures by reference, so it is destroyed before them. It
    // also registers before the second view, which is therefore still waiting when it is
    // destroyed.
    LanguageListener first([&] {
        calls.emplace_back("first");
        second.reset();
        replacement = std::make_unique<View>(calls, "replacement");
    });
    second = std::make_unique<View>(calls, "second");
    lang_manager().set_language("de");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // The two are `first` and the replacement, whose registration was made during the
    // notification.
    EXPECT_EQ(lang_manager().listener_count(), 2u);
    // Otherwise the next change would run the lambda again and build another replacement.
    first.disconnect();
    lang_manager().set_language("en");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "replacement"}));
    replacement.reset();
}

TEST_F(LanguageManagerTest, ViewMayDestroyItselfInItsOwnRefresh) {
    struct SelfClosing {
        std::unique_ptr<SelfClosing>* slot = nullptr;
        std::vector<std::string>* log = nullptr;
        LanguageListener listener{[this] {
            // Copied out of the object first: the reset destroys the view along with this
            // listener, so no member may be read after it.
            std::vector<std::string>& out = *log;
            slot->reset();
            out.emplace_back("closed");
        }};
    };
    std::unique_ptr<SelfClosing> view = std::make_unique<SelfClosing>();
    // Set after construction, as the slot is the very pointer that owns the view; both fields must
    // be filled before the first change.
    view->slot = &view;
    view->log = &calls;
    lang_manager().set_language("en");
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

}  // namespace
}  // namespace ombrivo
