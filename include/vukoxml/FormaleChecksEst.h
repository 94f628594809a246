#ifndef VUKOXML_FORMALECHECKSEST_H
#define VUKOXML_FORMALECHECKSEST_H

#include <string>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/PruefErgebnis.h"
#include "vukoxml/FormaleChecks.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace io {
namespace checks {
namespace est {

// Formal checks of the income-tax readers on the fields of a declaration.
class VUKOXML_EXPORT FormaleChecksEst : public vuko::io::checks::FormaleChecks {
public:
    FormaleChecksEst();
    explicit FormaleChecksEst(PruefErgebnis* collector);
    ~FormaleChecksEst() override;

    bool isAbstract() override;

    // value < min: finding belowId; value > max: finding aboveId (both from the key).
    bool checkLimits(const FeldSchluessel& key, int value, int min, int belowId, int max, int aboveId);
    bool checkUSB(const FeldSchluessel& key, int usb);
    bool checkFeldIndex(const FeldSchluessel& key, int index);
    bool checkVordruckIndex(const FeldSchluessel& key, int index);
    // True when the value is not empty after trimming white space.
    bool checkNichtAngegeben(const std::string& value, int code);
    bool checkLaenge(int length, int expected, int code);
    // Reports that a field key occurs twice (result id 9980).
    void reportDoppelteFeldkennung(const FeldSchluessel& key);

private:
    void addFehlerZuSchluessel(const FeldSchluessel& key, int ergebnisId, const std::string& meldung);
    bool pruefeGrenzen(const char* pruefung, const char* bezeichnung, const FeldSchluessel& key, int value, int min,
                       int belowId, int max, int aboveId);

    PruefErgebnis* collector;
};

}  // namespace est
}  // namespace checks
}  // namespace io
}  // namespace vuko

#endif
