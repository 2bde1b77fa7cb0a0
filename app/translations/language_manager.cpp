/*
 * Holds the language of the whole program and calls the registered callbacks when it is set. A
 * LanguageListener ties one such registration to its own lifetime: it registers on construction
 * under its own address and leaves the list in disconnect, at the latest when destroyed.
 */
#include "translations/language_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "translations/translation_table.h"

namespace ombrivo {

LanguageManager& LanguageManager::instance() {
    // Made on first use; a static LanguageListener completes its construction after this object
    // and so is destroyed before it, while the list still exists.
    static LanguageManager manager;
    return manager;
}

void LanguageManager::set_language(std::string_view lang) {
    const auto code = std::find(LANGUAGE_CODES.begin(), LANGUAGE_CODES.end(), lang);
    // An unknown code changes nothing and calls nobody; setting the current language again does
    // run the callbacks.
    if (code == LANGUAGE_CODES.end()) {
        return;
    }
    language_ = *code;
    // Callbacks may register or unregister while they run, which would invalidate iterators into
    // listeners_, so the loop walks a copy. A listener added meanwhile is first called at the next
    // change.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
        try {
            listener.callback();
        } catch (const std::exception&) {
            // A failing view must not keep the others in the old language.
        }
    }
}

void LanguageManager::register_listener(const void* owner, Callback callback) {
    // A second registration of the same owner is ignored and the first callback stays, so one
    // unregister_listener call is enough.
    if (!is_registered(owner)) {
        listeners_.push_back({owner, std::move(callback)});
    }
}

void LanguageManager::unregister_listener(const void* owner) {
    const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                    [owner](const Listener& l) { return l.owner == owner; });
    if (found != listeners_.end()) {
        listeners_.erase(found);
    }
}

bool LanguageManager::is_registered(const void* owner) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [owner](const Listener& l) { return l.owner == owner; });
}

LanguageManager& lang_manager() {
    return LanguageManager::instance();
}

LanguageListener::LanguageListener(LanguageManager::Callback callback)
    : callback_(std::make_shared<LanguageManager::Callback>(std::move(callback))) {
    // The manager gets only a weak pointer: if an earlier callback destroys this listener, its
    // entry in the copied list finds the pointer expired and does nothing.
    lang_manager().register_listener(this,
                                     [weak = std::weak_ptr<LanguageManager::Callback>(callback_)] {
                                         // Holding the callback while it runs keeps it whole if it
                                         // destroys this listener.
                                         if (const auto callback = weak.lock()) {
                                             (*callback)();
                                         }
                                     });
}

LanguageListener::~LanguageListener() {
    disconnect();
}

void LanguageListener::disconnect() {
    // callback_ doubles as the mark of being connected, so a second call, such as the destructor's
    // after an explicit disconnect, does nothing.
    if (callback_) {
        lang_manager().unregister_listener(this);
        callback_.reset();
    }
}

}  // namespace ombrivo
