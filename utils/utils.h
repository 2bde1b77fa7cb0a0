#pragma once

// The outside utility: where the program keeps its archives and finds its assets.
//
// The build tree and an installation share one layout, prefix/bin for the program and
// prefix/share/ombrivo for its assets, so the asset folder is found from the running
// executable alone and nothing is configured at build time.

#include <stdexcept>
#include <string>
#include <string_view>

#include "utils/utils_export.h"

namespace ombrivo {

// A failure of the utility: no home folder, an unknown executable path, a refused asset name.
class OMBRIVO_UTILS_EXPORT UtilsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Gives the folder of every archive: $XDG_DATA_HOME/ombrivo when that is an absolute path,
// else $HOME/.local/share/ombrivo; throws UtilsError when no home folder is known.
OMBRIVO_UTILS_EXPORT std::string get_user_data_dir();

// Gives the path of the asset `name` in prefix/share/ombrivo (the file need not exist);
// throws UtilsError for an empty name, ".", "..", or a name with a separator or a NUL.
OMBRIVO_UTILS_EXPORT std::string get_asset_path(std::string_view name);

// Gives the folder of the running executable; throws UtilsError when it cannot be found.
OMBRIVO_UTILS_EXPORT std::string get_app_dir();

// Moves data of older versions into place; there is none on this platform, so it touches
// nothing and gives false (nothing migrated).
OMBRIVO_UTILS_EXPORT bool migrate_old_data_if_needed();

}  // namespace ombrivo
