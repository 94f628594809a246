#include "vukoxml/Adresse.h"

namespace vuko {
namespace xml {

// The flag says empty, which fits the texts as they start out; it is not updated when a field is
// filled later.
Adresse::Adresse() : XmlVukoObject(true) {}

Adresse::Adresse(const std::string& adressartText, const std::string& bezeichnungText,
                 const std::string& namensvorsatzText, const std::string& namenszusatzText,
                 const std::string& nachnameText, const std::string& vornameText, const std::string& strasseText,
                 const std::string& hausnummerText, const std::string& hsnrZusatzText,
                 const std::string& anschriftenZusatzText, const std::string& ortText, const std::string& plzText,
                 const std::string& auslandsPlzText, const std::string& landText, const std::string& postfachOrtText,
                 const std::string& postfachText, const std::string& postfachPlzText,
                 const std::string& grosskundenPlzText, const std::string& telefonText, const std::string& emailText)
    : XmlVukoObject(false),
      adressart(adressartText),
      bezeichnung(bezeichnungText),
      namensvorsatz(namensvorsatzText),
      namenszusatz(namenszusatzText),
      nachname(nachnameText),
      vorname(vornameText),
      strasse(strasseText),
      hausnummer(hausnummerText),
      hsnrZusatz(hsnrZusatzText),
      anschriftenZusatz(anschriftenZusatzText),
      ort(ortText),
      plz(plzText),
      auslandsPlz(auslandsPlzText),
      land(landText),
      postfachOrt(postfachOrtText),
      postfach(postfachText),
      postfachPlz(postfachPlzText),
      grosskundenPlz(grosskundenPlzText),
      telefon(telefonText),
      email(emailText) {}

// The base copy keeps the source's instance id and takes its computed emptiness as flag.
Adresse::Adresse(const Adresse& source)
    : XmlVukoObject(source),
      adressart(source.adressart),
      datenlieferant(source.datenlieferant),
      bezeichnung(source.bezeichnung),
      namensvorsatz(source.namensvorsatz),
      namenszusatz(source.namenszusatz),
      nachname(source.nachname),
      vorname(source.vorname),
      strasse(source.strasse),
      hausnummer(source.hausnummer),
      hsnrZusatz(source.hsnrZusatz),
      anschriftenZusatz(source.anschriftenZusatz),
      ort(source.ort),
      plz(source.plz),
      auslandsPlz(source.auslandsPlz),
      land(source.land),
      postfachOrt(source.postfachOrt),
      postfach(source.postfach),
      postfachPlz(source.postfachPlz),
      grosskundenPlz(source.grosskundenPlz),
      telefon(source.telefon),
      email(source.email) {}

Adresse::~Adresse() {}

// adressart, datenlieferant and the base's flag do not count.
bool Adresse::isEmpty() const {
    // An address with only a role such as "Berater" is empty; one with just an email is not. A new
    // text field has to be added here and in the copy constructor, or it is lost in both.
    return bezeichnung.empty() && namensvorsatz.empty() && namenszusatz.empty() && nachname.empty() &&
           vorname.empty() && strasse.empty() && hausnummer.empty() && hsnrZusatz.empty() &&
           anschriftenZusatz.empty() && ort.empty() && plz.empty() && auslandsPlz.empty() && land.empty() &&
           postfachOrt.empty() && postfach.empty() && postfachPlz.empty() && grosskundenPlz.empty() &&
           telefon.empty() && email.empty();
}

}  // namespace xml
}  // namespace vuko
