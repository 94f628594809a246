#ifndef VUKOXML_XMLSTEUERSCHLUESSEL_H
#define VUKOXML_XMLSTEUERSCHLUESSEL_H

#include <string>

#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The tax-number key of a Vorsatz: a tax number and two further ids.
class VUKOXML_EXPORT XmlSteuerSchluessel {
public:
    XmlSteuerSchluessel();
    explicit XmlSteuerSchluessel(const std::string& steuerNr);
    XmlSteuerSchluessel(const std::string& steuerNr, const std::string& steuerId1, const std::string& steuerId2);
    // Both ids, the tax number empty.
    XmlSteuerSchluessel(const std::string& steuerId1, const std::string& steuerId2);
    XmlSteuerSchluessel(const XmlSteuerSchluessel& other);
    XmlSteuerSchluessel& operator=(const XmlSteuerSchluessel& other) = default;

    // "#N#" + tax number + "#Id1#" + first id + "#Id2#" + second id.
    virtual std::string toString() const;
    virtual ~XmlSteuerSchluessel();

    void initial(const std::string& steuerNr, const std::string& steuerId1, const std::string& steuerId2);
    void setSteuerNr(const std::string& steuerNr);
    void setSteuerId1(const std::string& steuerId1);
    void setSteuerId2(const std::string& steuerId2);

    std::string steuerNr;
    std::string steuerId1;
    std::string steuerId2;
};

}  // namespace xml
}  // namespace vuko

#endif
