#ifndef VUKOBASIS_VUKOUFAVZDATENSERVICE_H
#define VUKOBASIS_VUKOUFAVZDATENSERVICE_H

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/Formular.h"
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukobasis/vukobasis_export.h"

// The data services of the basis library live in namespace vuko::service, one header each:
// this one (forms, form order, Kennzahl meta information) and VUkOMasterDatenService.h.
// The XPath-mapping service (getXPathMappingService) and the data-set reader service
// (getDatensatzReaderService) of the reading road join them in headers of their own.

namespace vuko {
namespace service {

// What one service answers; tests fill it and register it per case kind and year.
struct UfaVzDaten {
    // Feldkennung -> the form that holds the field.
    std::map<std::string, vuko::common::Formular> formulare;
    // Meta information by whole key (checked first, compared with FeldSchluessel::operator==)
    // and by field name.
    std::vector<std::pair<FeldSchluessel, vuko::data::KennzahlMetaInformation>> metaJeSchluessel;
    std::map<std::string, vuko::data::KennzahlMetaInformation> metaJeName;
    // The form order, as returned (may be empty or start with an empty form).
    std::list<vuko::common::Formular> reihenfolge;
    // The field numbers hatKennzahl accepts.
    std::set<std::string> kennzahlen;
};

// Forms, form order and Kennzahl meta information of one case kind and period.
// Made by getUfaVzDatenService; the caller deletes it.
class VUKOBASIS_EXPORT VUkOUfaVzDatenService {
public:
    explicit VUkOUfaVzDatenService(const UfaVzDaten& daten);
    virtual ~VUkOUfaVzDatenService();
    VUkOUfaVzDatenService(const VUkOUfaVzDatenService&) = delete;
    VUkOUfaVzDatenService& operator=(const VUkOUfaVzDatenService&) = delete;

    virtual bool getFormular(const std::string& feldkennung, vuko::common::Formular& formular) const;
    virtual bool getKennzahlMetaInformation(const FeldSchluessel& schluessel,
                                            vuko::data::KennzahlMetaInformation& meta) const;
    virtual std::list<vuko::common::Formular> getFormularReihenfolge() const;
    virtual bool hatKennzahl(const std::string& nummer) const;

private:
    UfaVzDaten daten;
};

typedef VUkOUfaVzDatenService UfaVzDatenService;

// A new service for the case kind and period, or null when there is none (default: none).
VUKOBASIS_EXPORT VUkOUfaVzDatenService* getUfaVzDatenService(const Unterfallart& unterfallart,
                                                             const Veranlagungszeitraum& veranlagungszeitraum);

}  // namespace service

}  // namespace vuko

#endif
