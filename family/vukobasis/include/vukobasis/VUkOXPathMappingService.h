#ifndef VUKOBASIS_VUKOXPATHMAPPINGSERVICE_H
#define VUKOBASIS_VUKOXPATHMAPPINGSERVICE_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace service {

// What one mapping service answers; tests fill it and register it per case kind and period.
struct XPathMappingDaten {
    // Exact element or attribute path -> field key.
    std::map<std::string, FeldSchluessel> pfade;
    // When set, a path is looked up with every "Nutzdatenblock[n]" step read as "Nutzdatenblock[1]".
    bool blockNummerIgnorieren = false;
};

// Maps element and attribute paths of a filing document to field keys of a tax case.
// Made by getXPathMappingService; the caller deletes it.
class VUKOBASIS_EXPORT VUkOXPathMappingService {
public:
    explicit VUkOXPathMappingService(const XPathMappingDaten& daten);
    virtual ~VUkOXPathMappingService();
    VUkOXPathMappingService(const VUkOXPathMappingService&) = delete;
    VUkOXPathMappingService& operator=(const VUkOXPathMappingService&) = delete;

    // True when the path is mapped; the key then names the field.
    virtual bool getFeldSchluessel(const std::string& pfad, FeldSchluessel& schluessel) const;

private:
    XPathMappingDaten daten;
};

// A new service for the case kind and period, or null when there is none (default: none).
VUKOBASIS_EXPORT VUkOXPathMappingService* getXPathMappingService(const Unterfallart& unterfallart,
                                                                 const Veranlagungszeitraum& veranlagungszeitraum);

}  // namespace service

}  // namespace vuko

#endif
