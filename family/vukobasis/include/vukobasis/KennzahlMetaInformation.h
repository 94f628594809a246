#ifndef VUKOBASIS_KENNZAHLMETAINFORMATION_H
#define VUKOBASIS_KENNZAHLMETAINFORMATION_H

#include <string>

#include "vukobasis/FeldFormat.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {

// What the data service knows of one field: its format, the period the description belongs
// to, whether the field carries a Kennzahl, the Kennzahl number and Sachbereich texts and the
// maximum length of a value.
class VUKOBASIS_EXPORT KennzahlMetaInformation {
public:
    KennzahlMetaInformation() : kennzahl(false), maxLaenge(0) {}

    const vuko::vukobasis::FeldFormat& getFeldFormat() const { return feldFormat; }
    const Veranlagungszeitraum& getVeranlagungszeitraum() const { return veranlagungszeitraum; }
    bool isKennzahl() const { return kennzahl; }
    const std::string& getKennzahlNummer() const { return kennzahlNummer; }
    const std::string& getSachbereich() const { return sachbereich; }
    long getMaxLaenge() const { return maxLaenge; }

    void setFeldFormat(const vuko::vukobasis::FeldFormat& v) { feldFormat = v; }
    void setVeranlagungszeitraum(const Veranlagungszeitraum& v) { veranlagungszeitraum = v; }
    void setKennzahl(bool v) { kennzahl = v; }
    void setKennzahlNummer(const std::string& v) { kennzahlNummer = v; }
    void setSachbereich(const std::string& v) { sachbereich = v; }
    void setMaxLaenge(long v) { maxLaenge = v; }

private:
    vuko::vukobasis::FeldFormat feldFormat;
    Veranlagungszeitraum veranlagungszeitraum;
    bool kennzahl;
    std::string kennzahlNummer;
    std::string sachbereich;
    long maxLaenge;
};

}  // namespace data
}  // namespace vuko

#endif
