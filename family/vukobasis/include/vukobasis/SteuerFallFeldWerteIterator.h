#ifndef VUKOBASIS_STEUERFALLFELDWERTEITERATOR_H
#define VUKOBASIS_STEUERFALLFELDWERTEITERATOR_H

#include <functional>
#include <string>
#include <vector>

#include "vukobasis/SteuerFallFeldWert.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {

// Walks a case's field store from its first value, each value once, in store order.
// Made and owned by the case (VUkOSteuerFallBase::getFeldWerteIterator); callers never delete it.
// vordruckVon names the form a field belongs to ("" when unknown); a value opens a new form
// instance where the form or the running number changes from the value before it.
class VUKOBASIS_EXPORT SteuerFallFeldWerteIterator {
public:
    explicit SteuerFallFeldWerteIterator(const std::vector<SteuerFallFeldWert>& werte,
                                         std::function<std::string(const std::string&)> vordruckVon = nullptr);
    virtual ~SteuerFallFeldWerteIterator();
    SteuerFallFeldWerteIterator(const SteuerFallFeldWerteIterator&) = delete;
    SteuerFallFeldWerteIterator& operator=(const SteuerFallFeldWerteIterator&) = delete;

    virtual bool isValid() const;
    virtual void next();
    // Off the end: "" and 0 / false. The texts are the store's own, valid until the case's
    // values change.
    virtual const std::string& getFeldkennung() const;
    virtual const std::string& getWert() const;
    virtual long getLfdNr() const;
    virtual long getMzi() const;
    virtual long getUsb() const;
    virtual bool isNeuerVordruck() const;
    virtual bool isOhneKennzahl() const;

private:
    const std::vector<SteuerFallFeldWert>* werte;
    std::vector<SteuerFallFeldWert>::size_type position;
    std::function<std::string(const std::string&)> vordruckVon;
};

}  // namespace data
}  // namespace vuko

#endif
