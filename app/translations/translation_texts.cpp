/*
 * The interface texts live in a compile-time array that translation_rows hands out as a span, and
 * a static_assert stops the build if the keys are out of order. Within a row the position decides
 * the language, matching LANGUAGE_CODES, so swapped texts would compile unnoticed; a row with
 * fewer than five texts also compiles, its last ones being empty. Keys are compared character by
 * character, and '_' sorts before lower-case letters, which puts "wiz_step_of" ahead of
 * "wizard_calc_spring_rec". Formats inside placeholders bind the caller: {val:,.0f} and
 * {litres:.2f} need a number, while {n} accepts a text too.
 */
#include "translations/translation_texts.h"

// Every text of the user interface, one row per key: Italian, English, French, German, Spanish.
//
// Rows stay sorted by key (the build checks it). "\n" is a line break; invisible characters are
// written as \u escapes. Texts that are stored in archive files or compared with stored values
// (rider levels, fuel systems, weather, track conditions, tyre states, themes, the first session's
// name) and texts with placeholders must keep their wording: archives written earlier, and the
// code that fills the placeholders, rely on them. A placeholder such as {err} keeps its name in
// every language.

namespace ombrivo {
namespace {

// clang-format off
constexpr TranslationRow TRANSLATIONS[] = {
    {"app_name", {"OMBRIVO", "OMBRIVO", "OMBRIVO", "OMBRIVO", "OMBRIVO"}},
    {"app_title", {"OMBRIVO - Archivio Assetti", "OMBRIVO - Setup Archive", "OMBRIVO - Archive Réglages", "OMBRIVO - Setup-Archiv", "OMBRIVO - Archivo de Ajustes"}},
    {"bumper_label", {"Tamp. {n}:", "Bump R. {n}:", "Tampon {n}:", "Puffer {n}:", "Tope {n}:"}},
    {"chart_current_m_label", {"M{n} Attuale", "M{n} Current", "M{n} Actuelle", "M{n} Aktuell", "M{n} Actual"}},
    {"chart_next_m_label", {"M{n} Prossima", "M{n} Next", "M{n} Suivante", "M{n} Nächste", "M{n} Siguiente"}},
    {"chart_rpm_max_label", {"RPM max {val:,.0f}", "Max RPM {val:,.0f}", "Régime max {val:,.0f}", "Max. U/min {val:,.0f}", "RPM máx {val:,.0f}"}},
    {"chart_v_gps_label", {"V GPS {val:.0f} km/h", "GPS Speed {val:.0f} km/h", "Vit. GPS {val:.0f} km/h", "GPS-Geschw. {val:.0f} km/h", "Vel. GPS {val:.0f} km/h"}},
    {"default_session_name", {"Libere 1", "Free Practice 1", "Essais Libres 1", "Freies Training 1", "Prácticas Libres 1"}},
    {"error_create_sheet_msg", {"Impossibile creare la scheda:\n{err}", "Unable to create sheet:\n{err}", "Impossible de créer la fiche:\n{err}", "Karte kann nicht erstellt werden:\n{err}", "No se puede crear la ficha:\n{err}"}},
    {"error_delete_archive", {"Impossibile eliminare l'archivio:\n{err}", "Unable to delete archive:\n{err}", "Impossible de supprimer l'archive:\n{err}", "Archiv kann nicht gelöscht werden:\n{err}", "No se puede eliminar el archivo:\n{err}"}},
    {"error_export_archive", {"Errore durante l'esportazione:\n{err}", "Error during export:\n{err}", "Erreur lors de l'exportation :\n{err}", "Fehler beim Export:\n{err}", "Error durante la exportación:\n{err}"}},
    {"error_import_archive", {"Errore durante l'importazione:\n{err}", "Error during import:\n{err}", "Erreur lors de l'importation :\n{err}", "Fehler beim Import:\n{err}", "Error durante la importación:\n{err}"}},
    {"error_save_session", {"Impossibile salvare la sessione:\n{err}", "Unable to save session:\n{err}", "Impossible de sauvegarder la session:\n{err}", "Session kann nicht gespeichert werden:\n{err}", "No se puede guardar la sesión:\n{err}"}},
    {"error_scan_archives", {"Impossibile leggere la cartella dei dati:\n{err}", "Cannot read data folder:\n{err}", "Impossible de lire le dossier de données :\n{err}", "Datenordner kann nicht gelesen werden:\n{err}", "Imposible leer la carpeta de datos:\n{err}"}},
    {"export_success_msg", {"Archivio esportato con successo in:\n{path}", "Archive successfully exported to:\n{path}", "Archive exportée avec succès vers :\n{path}", "Archiv erfolgreich exportiert nach:\n{path}", "Archivo exportado con éxito en:\n{path}"}},
    {"fuel_carburetor", {"Carburatore", "Carburetor", "Carburateur", "Vergaser", "Carburador"}},
    {"fuel_injection", {"Iniezione", "EFI Injection", "Injection", "Einspritzung", "Inyección"}},
    {"gear_n", {"Marcia {n}", "Gear {n}", "Vitesse {n}", "Gang {n}", "Marcha {n}"}},
    {"level_amateur", {"Amatore", "Amateur", "Amateur", "Amateur", "Amateur"}},
    {"level_pro", {"Pro", "Pro", "Pro", "Pro", "Pro"}},
    {"rider_category_amateur", {"Amateur", "Amateur", "Amateur", "Amateur", "Amateur"}},
    {"save_error_msg", {"Errore durante l'elaborazione dei dati:\n{err}", "Error while processing data:\n{err}", "Erreur lors du traitement des données:\n{err}", "Fehler bei der Datenverarbeitung:\n{err}", "Errores al procesar datos:\n{err}"}},
    {"save_ok_msg", {"Nuova sessione '{name}' salvata correttamente.", "New session '{name}' saved successfully.", "Nouvelle session '{name}' sauvegardée avec succès.", "Neue Session '{name}' erfolgreich gespeichert.", "Nueva sesión '{name}' guardada correctamente."}},
    {"scan_error_msg", {"Impossibile leggere la cartella dati:\n{err}", "Unable to read data folder:\n{err}", "Impossible de lire le dossier de données:\n{err}", "Datenordner kann nicht gelesen werden:\n{err}", "No se puede leer la carpeta de datos:\n{err}"}},
    {"spring_params_progressive", {"Parametri Molle {brand} (progressive)", "{brand} Spring Parameters (progressive)", "Paramètres Ressorts {brand} (progressifs)", "Federparameter {brand} (progressiv)", "Parámetros de Muelles {brand} (progresivos)"}},
    {"suggest_compounds_rain_front", {"\n\nParametri Rain Anteriore:\n- Pressione a caldo: {press} Bar\n- Termocoperta: {temp} °C", "\n\nFront Rain Parameters:\n- Hot pressure: {press} Bar\n- Tyre warmer: {temp} °C", "\n\nParamètres Pluie Avant :\n- Pression à chaud : {press} Bar\n- Chauffe-pneu : {temp} °C", "\n\nRegen-Parameter Vorne:\n- Warmdruck: {press} Bar\n- Reifenwärmer: {temp} °C", "\n\nParámetros Lluvia Delantero:\n- Presión en caliente: {press} Bar\n- Calentador: {temp} °C"}},
    {"suggest_compounds_rain_rear", {"\n\nParametri Rain Posteriore:\n- Pressione a caldo: {press} Bar\n- Termocoperta: {temp} °C", "\n\nRear Rain Parameters:\n- Hot pressure: {press} Bar\n- Tyre warmer: {temp} °C", "\n\nParamètres Pluie Arrière :\n- Pression à chaud : {press} Bar\n- Chauffe-pneu : {temp} °C", "\n\nRegen-Parameter Hinten:\n- Warmdruck: {press} Bar\n- Reifenwärmer: {temp} °C", "\n\nParámetros Lluvia Trasero:\n- Presión en caliente: {press} Bar\n- Calentador: {temp} °C"}},
    {"suggest_compounds_result_header", {"Ho individuato le mescole ideali:\n\nAnteriore: {best_f}\nPosteriore: {best_r}", "I have identified the ideal compounds:\n\nFront: {best_f}\nRear: {best_r}", "J'ai identifié les mélanges idéaux :\n\nAvant : {best_f}\nArrière : {best_r}", "Ich habe die idealen Mischungen ermittelt:\n\nVorne: {best_f}\nHinten: {best_r}", "He identificado los compuestos ideales:\n\nDelantero: {best_f}\nTrasero: {best_r}"}},
    {"suggest_compounds_rider_note", {"\n  \u2139\uFE0F  Range per pilota {skill}: {range} bar", "\n  \u2139\uFE0F  Range for rider {skill}: {range} bar", "\n  \u2139\uFE0F  Plage pour pilote {skill} : {range} bar", "\n  \u2139\uFE0F  Bereich für Fahrer {skill}: {range} bar", "\n  \u2139\uFE0F  Rango para piloto {skill}: {range} bar"}},
    {"suggest_compounds_slick_front", {"\n\nParametri Slick Anteriore:\n- Pressione a caldo: {press} Bar{note}\n- Termocoperta: {temp} °C", "\n\nFront Slick Parameters:\n- Hot pressure: {press} Bar{note}\n- Tyre warmer: {temp} °C", "\n\nParamètres Slick Avant :\n- Pression à chaud : {press} Bar{note}\n- Chauffe-pneu : {temp} °C", "\n\nSlick-Parameter Vorne:\n- Warmdruck: {press} Bar{note}\n- Reifenwärmer: {temp} °C", "\n\nParámetros Slick Delantero:\n- Presión en caliente: {press} Bar{note}\n- Calentador: {temp} °C"}},
    {"suggest_compounds_slick_rear", {"\n\nParametri Slick Posteriore:\n- Pressione a caldo: {press} Bar\n- Termocoperta: {temp} °C", "\n\nRear Slick Parameters:\n- Hot pressure: {press} Bar\n- Tyre warmer: {temp} °C", "\n\nParamètres Slick Arrière :\n- Pression à chaud : {press} Bar\n- Chauffe-pneu : {temp} °C", "\n\nSlick-Parameter Hinten:\n- Warmdruck: {press} Bar\n- Reifenwärmer: {temp} °C", "\n\nParámetros Slick Trasero:\n- Presión en caliente: {press} Bar\n- Calentador: {temp} °C"}},
    {"suggest_error_msg", {"Impossibile suggerire le mescole:\n{err}", "Unable to suggest compounds:\n{err}", "Impossible de suggérer des mélanges:\n{err}", "Mischungen können nicht vorgeschlagen werden:\n{err}", "Imposible sugerir compuestos:\n{err}"}},
    {"theme_dark", {"Scuro", "Dark", "Sombre", "Dunkel", "Oscuro"}},
    {"theme_light", {"Chiaro", "Light", "Clair", "Hell", "Claro"}},
    {"track_cond_damp", {"Umido", "Damp", "Humide", "Feucht", "Húmedo"}},
    {"track_cond_damp_patchy", {"Umido a chiazze", "Damp Patchy", "Humide par plaques", "Feucht mit Flecken", "Húmedo a parches"}},
    {"track_cond_dry_fast", {"Asciutto veloce", "Fast dry", "Sec rapide", "Schnell trocken", "Seco rápido"}},
    {"track_cond_dry_slow", {"Asciutto lento", "Slow dry", "Sec lent", "Langsam trocken", "Seco lento"}},
    {"track_cond_wet_heavy", {"Bagnato pesante", "Heavy wet", "Mouillé lourd", "Schwer nass", "Mojado pesado"}},
    {"track_cond_wet_light", {"Bagnato leggero", "Light wet", "Mouillé léger", "Leicht nass", "Mojado ligero"}},
    {"track_cond_wet_medium", {"Bagnato intermedio", "Wet Medium", "Mouillé Intermédiaire", "Nass Mittelschwer", "Mojado medio"}},
    {"track_damp", {"Umido", "Damp", "Humide", "Feucht", "Húmedo"}},
    {"track_damp_patchy", {"Umido a chiazze", "Damp (Patchy)", "Humide (Par patchs)", "Feucht (Fleckig)", "Húmedo (A parches)"}},
    {"track_dry_fast", {"Asciutto veloce", "Dry (Fast)", "Sec (Rapide)", "Trocken (Schnell)", "Seco (Rápido)"}},
    {"track_dry_slow", {"Asciutto lento", "Dry (Slow)", "Sec (Lent)", "Trocken (Langsam)", "Seco (Lento)"}},
    {"track_wet_heavy", {"Bagnato pesante", "Wet (Heavy)", "Mouillé (Lourd)", "Nass (Stark)", "Mojado (Pesado)"}},
    {"track_wet_light", {"Bagnato leggero", "Wet (Light)", "Mouillé (Léger)", "Nass (Leicht)", "Mojado (Ligero)"}},
    {"track_wet_med", {"Bagnato intermedio", "Wet (Medium)", "Mouillé (Moyen)", "Nass (Mittel)", "Mojado (Medio)"}},
    {"tyre_new", {"Nuovo", "New", "Neuf", "Neu", "Nuevo"}},
    {"tyre_used", {"Usato", "Used", "Usé", "Gebraucht", "Usado"}},
    {"weather_cloudy", {"Nuvoloso", "Cloudy", "Nuageux", "Bewölkt", "Nublado"}},
    {"weather_rain", {"Pioggia", "Rain", "Pluie", "Regen", "Lluvia"}},
    {"weather_sunny", {"Soleggiato", "Sunny", "Ensoleillé", "Sonnig", "Soleado"}},
    {"wiz_step_of", {"Passo {step} di {total}", "Step {step} of {total}", "Étape {step} sur {total}", "Schritt {step} von {total}", "Paso {step} de {total}"}},
    {"wizard_calc_spring_rec", {"Molla Consigliata: {rec_k} N/mm (Applicata al setup temporaneo)\n{status}", "Recommended Spring: {rec_k} N/mm (Applied to temporary setup)\n{status}", "Ressort Recommandé: {rec_k} N/mm (Appliqué au réglage temporaire)\n{status}", "Empfohlene Feder: {rec_k} N/mm (Auf temporäres Setup angewendet)\n{status}", "Resorte Recomendado: {rec_k} N/mm (Aplicado a la configuración temporal)\n{status}"}},
    {"wizard_clutch_stack_height", {"Altezza Pacco Calcolata: {tot_h} mm\nScostamento dal target: {dev} mm\n{status}", "Calculated Stack Height: {tot_h} mm\nDeviation from target: {dev} mm\n{status}", "Hauteur Paquet Calculée: {tot_h} mm\nÉcart par rapport à la cible: {dev} mm\n{status}", "Berechnete Pakethöhe: {tot_h} mm\nAbweichung vom Ziel: {dev} mm\n{status}", "Altura de Paquete Calculada: {tot_h} mm\nDesviación del objetivo: {dev} mm\n{status}"}},
    {"wizard_fuel_calc_litres", {"Benzina Consigliata: {litres:.2f} Litri\n(Margine sicurezza incluso)", "Recommended Fuel: {litres:.2f} Litres\n(Safety margin included)", "Carburant Recommandé: {litres:.2f} Litres\n(Marge de sécurité incluse)", "Empfohlener Kraftstoff: {litres:.2f} Liter\n(Sicherheitsmarge inbegriffen)", "Combustible Recomendado: {litres:.2f} Litros\n(Margen de seguridad incluido)"}},
    {"wizard_new_session_step", {"Nuova Sessione - Passo {step}", "New Session - Step {step}", "Nouvelle Session - Étape {step}", "Neue Session - Schritt {step}", "Nueva Sesión - Paso {step}"}},
    {"wizard_optimize_pressure_rec", {"Pressione Post. consigliata a freddo: {suggested_cold} bar\nTarget a caldo stimato: {target_hot} bar\n(Valori applicati al setup temporaneo)", "Recommended rear cold pressure: {suggested_cold} bar\nEstimated hot target: {target_hot} bar\n(Values applied to temporary setup)", "Pression arrière à froid recommandée: {suggested_cold} bar\nCible à chaud estimée: {target_hot} bar\n(Valeurs appliquées au réglage temporaire)", "Empfohlener Kaltdruck hinten: {suggested_cold} bar\nGeschätztes Warmdruckziel: {target_hot} bar\n(Werte auf temporäres Setup angewendet)", "Presión trasera en frío recomendada: {suggested_cold} bar\nObjetivo en caliente estimado: {target_hot} bar\n(Valores aplicados a la configuración temporal)"}},
    {"wizard_step_label", {"Passo {step} di {total}: {title}", "Step {step} of {total}: {title}", "Étape {step} sur {total}: {title}", "Schritt {step} von {total}: {title}", "Paso {step} de {total}: {title}"}},
};
// clang-format on

static_assert(keys_strictly_ascending(TRANSLATIONS), "keep the rows sorted by key, each key once");

}  // namespace

// The array converts to a span that carries its length, so a new row needs no count changed
// elsewhere. It has static storage, as do the literals its views point to, so the span and every
// view taken from it stay valid for the whole run. Number formats come from the row's text, not
// from the language: a val of 12500 in "chart_rpm_max_label" reads "Max RPM 12,500" in English and
// "Max. U/min 12,500" in German, with the same comma.
std::span<const TranslationRow> translation_rows() {
    return TRANSLATIONS;
}

}  // namespace ombrivo
