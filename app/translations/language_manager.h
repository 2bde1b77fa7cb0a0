#pragma once

// The one language manager of the process: the current language and the views that want to hear
// when it changes.
//
// Listener lifetime: a listener is keyed by its owner (std::function cannot be compared), so an
// owner holds at most one registration. set_language calls the listeners over a copy of the list
// taken before the first call, so a listener may register or unregister others (by building or
// destroying views) without disturbing the notification in progress: a listener unregistered
// during it is still called. A listener whose owner is destroyed during it is not: views hold a
// LanguageListener, whose callback dies with it and is then skipped by the copy.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "translations/translations_export.h"

namespace ombrivo {

class OMBRIVO_TRANSLATIONS_EXPORT LanguageManager {
  public:
    using Callback = std::function<void()>;

    // The single manager; made with language "it" and no listeners on first use, never reset.
    static LanguageManager& instance();

    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // The current language code, lower case ("it", "en", "fr", "de" or "es"); static storage.
    std::string_view language() const { return language_; }

    // Takes a code; one of the five (exact, case-sensitive) is stored, even when unchanged, and
    // every listener is then called in registration order; any other code is ignored. A listener's
    // std::exception is swallowed; other exceptions leave at once, the new language stays.
    void set_language(std::string_view lang);

    // Takes an owner and its callback; appends them unless the owner is already registered.
    void register_listener(const void* owner, Callback callback);

    // Takes an owner; removes its registration if there is one, otherwise does nothing.
    void unregister_listener(const void* owner);

    // Gives whether the owner has a registration.
    bool is_registered(const void* owner) const;

    // Gives the number of registrations.
    std::size_t listener_count() const { return listeners_.size(); }

  private:
    struct Listener {
        const void* owner;
        Callback callback;
    };

    LanguageManager() = default;

    std::string_view language_ = "it";
    std::vector<Listener> listeners_;
};

// Gives the single language manager (LanguageManager::instance()).
OMBRIVO_TRANSLATIONS_EXPORT LanguageManager& lang_manager();

// A view's registration: registers the callback (the view's refresh_ui) with lang_manager on
// construction and unregisters it on destruction or disconnect(). Once disconnected or destroyed,
// the callback is never called again, also not by a notification already running.
class OMBRIVO_TRANSLATIONS_EXPORT LanguageListener {
  public:
    // Takes the callback to call after every language change; registers it at once.
    explicit LanguageListener(LanguageManager::Callback callback);
    ~LanguageListener();

    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;

    // Unregisters the callback and stops any further call of it; a second call does nothing.
    void disconnect();

    // Gives whether the callback is still registered.
    bool connected() const { return callback_ != nullptr; }

  private:
    std::shared_ptr<LanguageManager::Callback> callback_;
};

}  // namespace ombrivo
