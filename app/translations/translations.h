#pragma once

// Everything a view needs of the translations: t(), lang_manager() and LanguageListener.

#include "translations/language_manager.h"
#include "translations/placeholders.h"
#include "translations/translate.h"
#include "translations/translation_table.h"
