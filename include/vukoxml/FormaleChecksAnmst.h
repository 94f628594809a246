#ifndef VUKOXML_FORMALECHECKSANMST_H
#define VUKOXML_FORMALECHECKSANMST_H

#include <string>

#include "vukobasis/PruefErgebnis.h"
#include "vukoxml/FormaleChecks.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace io {
namespace checks {
namespace anmst {

// Formal checks of the advance-return reader. Every check returns true when the value
// passes, also where its name says the opposite; the report operations always return false.
class VUKOXML_EXPORT FormaleChecksAnmst : public vuko::io::checks::FormaleChecks {
public:
    FormaleChecksAnmst();
    explicit FormaleChecksAnmst(PruefErgebnis* collector);
    ~FormaleChecksAnmst() override;

    bool isAbstract() override;

    using FormaleChecks::istNumerisch;
    virtual bool istNumerisch(const std::string& value, int code, const std::string& text) const;
    virtual bool eingabeIstNichtLeer(const std::string& value, int code, const std::string& text) const;

    bool kennzahlIstNumerisch(const std::string& kennzahl) const;
    bool falscheDatenart(const std::string& datenart, const std::string& art) const;
    bool finanzamtsNummerEntsprichtSteuernummer(const std::string& steuernummer, int bufaNummer) const;
    bool falscheUnterfallart(const std::string& datenart, int unterfallart) const;
    bool istGueltigeSteuernummer(const std::string& steuernummer) const;
    bool istGueltigerZeitraum(const std::string& zeitraum) const;
    bool istGueltigerZeitraum_Steuerfall(const std::string& zeitraum) const;
    bool istGueltigerZeitraum_AdressSatz(const std::string& zeitraum) const;
    bool numerischeAdressdaten(const std::string& value, const std::string& name) const;
    bool pruefeBufaNummer(int bufaNummer, int unterfallart) const;
    bool reportDoppelteKennzahl(const std::string& kennzahl) const;
    bool reportFalschenDezimaltrenner(const std::string& kennzahl, const std::string& value) const;
    bool enthaeltSteuerzeichen(const std::string& value, const std::string& element, const std::string& name);

    // Field 09: manufacturer id, its format, and the number of "*" separators.
    bool herstellerId_89(const std::string& herstellerId, const std::string& wert) const;
    bool kennzahl09_HerstellerIdUngueltig(const std::string& wert) const;
    bool kennzahl09_Format(const std::string& wert) const;

private:
    void debug(const std::string& text) const;

    PruefErgebnis* collector;
};

}  // namespace anmst
}  // namespace checks
}  // namespace io
}  // namespace vuko

#endif
