#ifndef VUKOBASIS_VUKOERKLSTEUERFALL_H
#define VUKOBASIS_VUKOERKLSTEUERFALL_H

#include <string>

#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {

// An income-tax return.
class VUKOBASIS_EXPORT VUkOErklSteuerFall : public VUkOSteuerFallBase {
public:
    VUkOErklSteuerFall();
    explicit VUkOErklSteuerFall(const SteuerFallId& id);
    ~VUkOErklSteuerFall() override;

    virtual std::string getOrdNrArt() const;
    virtual void setOrdNrArt(const std::string& ordNrArt);
    virtual std::string getTeleNummer() const;
    virtual void setTeleNummer(const std::string& teleNummer);
    virtual std::string getProgrammVersion() const;
    virtual void setProgrammVersion(const std::string& version);
    // Return-transmission details: the "bescheid" text, the kind, the address and the key.
    virtual std::string getRueckuebermittlungBescheid() const;
    virtual void setRueckuebermittlungBescheid(const std::string& wert);
    virtual std::string getRueckuebermittlungArt() const;
    virtual void setRueckuebermittlungArt(const std::string& wert);
    virtual std::string getRueckuebermittlungAdresse() const;
    virtual void setRueckuebermittlungAdresse(const std::string& wert);
    virtual std::string getRueckuebermittlungSchluessel() const;
    virtual void setRueckuebermittlungSchluessel(const std::string& wert);
    // An integer attribute that the MDS reading sets to 1; its meaning is the basis library's.
    virtual int getIntAttribut() const;
    virtual void setIntAttribut(const int& wert);

private:
    std::string ordNrArt;
    std::string teleNummer;
    std::string programmVersion;
    std::string rueckBescheid;
    std::string rueckArt;
    std::string rueckAdresse;
    std::string rueckSchluessel;
    int intAttribut;
};

}  // namespace data
}  // namespace vuko

#endif
