#ifndef VUKOXML_MORVEXVORSATZ_H
#define VUKOXML_MORVEXVORSATZ_H

#include <string>

#include "vukoutil/Logger.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/XmlSteuerSchluessel.h"
#include "vukoxml/XmlVukoObject.h"
#include "vukoxml/vukoxml_export.h"

// The opening record of a return: case kind, tax-number key, year, recipient, the creating
// programs and the tickets. Abstract: callers hand in objects of subclasses of their own.
// The order of the virtual operations is part of the interface the family's libraries use.
class VUKOXML_EXPORT MorvexVorsatz : public vuko::xml::XmlVukoObject {
public:
    MorvexVorsatz();
    // Takes the year and a copy of the key; a non-empty tax number sets the recipient id to
    // its first four characters (the tax-office number).
    MorvexVorsatz(const vuko::xml::XmlSteuerSchluessel& schluessel, const std::string& jahrText);
    MorvexVorsatz(const MorvexVorsatz& source) = default;
    MorvexVorsatz& operator=(const MorvexVorsatz& other) = default;
    ~MorvexVorsatz() override;

    // "VUkO: 2007.7.0.0", the default of the QZ program version.
    static const std::string& quandrixVersion();

    // Slots kept for the family's subclasses; the library never calls them.
    virtual void erweiterung1() = 0;
    virtual void erweiterung2() = 0;
    virtual void erweiterung3() = 0;
    virtual void erweiterung4() = 0;
    virtual void erweiterung5() = 0;
    virtual void erweiterung6() = 0;

    virtual const std::string& getHerstellerID() const = 0;
    virtual std::string getVerfahren() const;
    // The XML Datenart of the case kind (the one written into documents).
    virtual std::string getDatenArt() const;
    virtual std::string getUnterfallArt() const;
    // Looks the case kind up in the registry; an unknown kind raises the registry's
    // ::VukoException 610301001 and leaves the Vorsatz unchanged.
    virtual void setUnterfallArt(const std::string& ufa);
    virtual std::string getFallart() const;
    virtual void setFallart(const vuko::xml::FallArt& fallart);
    virtual std::string getProgrammVersionEX() const;
    virtual void setProgrammVersionEX(const std::string& version);
    // programmNameEX, or getDefaultProgrammNameEX() while it is empty.
    virtual std::string getProgrammNameEX() const;
    virtual void setProgrammNameEX(const std::string& name);
    virtual const std::string& getDefaultProgrammNameEX() const = 0;
    // A further slot kept for the family's subclasses; the library never calls it.
    virtual void erweiterung7() = 0;
    // programmVersionQZ, or quandrixVersion() while it is empty.
    virtual std::string getProgrammVersionQZ() const;
    virtual void setProgrammVersionQZ(const std::string& version);
    // programmNameQZ, or "UnknownQZ" while it is empty.
    virtual std::string getProgrammNameQZ() const;
    virtual void setProgrammNameQZ(const std::string& name);
    // Four characters are kept as they are, a longer id gives its first four; a shorter one
    // raises ::VukoException 610301001 and keeps the previous id.
    virtual void setEmpfaengerID(const std::string& id);
    virtual const std::string& getEmpfaengerID() const;
    virtual void setJahr(const std::string& jahrText);
    virtual std::string getJahr() const;
    virtual std::string getErstellDatum() const;
    virtual void setErstellDatum(const std::string& datum);
    virtual std::string getNutzdatenTicket() const;
    virtual void setNutzdatenTicket(const std::string& ticket);
    virtual std::string getTransferticket();
    virtual void setTransferticket(const std::string& ticket);

protected:
    vuko::logger::Logger* logger;
    std::string transferticket;
    vuko::xml::FallArt fallArt;
    std::string erstellDatum;
    std::string programmVersionEX;
    std::string programmVersionQZ;
    std::string programmNameEX;
    std::string programmNameQZ;
    std::string jahr;
    std::string reserviert;
    vuko::xml::XmlSteuerSchluessel steuerSchluessel;
    std::string empfaengerID;
    std::string nutzdatenTicket;
};

#endif
