#pragma once

// Local date and time come from one replaceable source, so that tests can fix "now". A record
// that derives a date reads the source once, so its date and time never straddle midnight. The
// texts are made with strftime from numeric fields only, so no locale changes them.

#include <ctime>
#include <functional>
#include <string>

#include "models/models_export.h"

namespace ombrivo {

class OMBRIVO_MODELS_EXPORT Clock {
  public:
    using Source = std::function<std::tm()>;

    // The local date and time now, from the source in place (the system clock by default).
    static std::tm local_now();
    // Takes the source of local time to use from now on; an empty source restores the system clock.
    static void set_source(Source source);
};

// The local date and time now as "%Y-%m-%d %H:%M", the form of a session's date_time.
OMBRIVO_MODELS_EXPORT std::string current_session_time();
// The local date now as "%Y-%m-%d", the form of an archive's date_created.
OMBRIVO_MODELS_EXPORT std::string current_archive_date();

}  // namespace ombrivo
