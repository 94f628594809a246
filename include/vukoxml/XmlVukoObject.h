#ifndef VUKOXML_XMLVUKOOBJECT_H
#define VUKOXML_XMLVUKOOBJECT_H

#include <ostream>
#include <string>

#include "vukoutil/Logger.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// Base of the library's data objects: a text encoding, an empty flag, a process-wide
// instance number and a logger. Equality compares the empty flags and the toString texts.
class VUKOXML_EXPORT XmlVukoObject {
public:
    XmlVukoObject();
    explicit XmlVukoObject(bool leer);
    // Keeps the source's instance id; reads the source through its virtual getters.
    XmlVukoObject(const XmlVukoObject& source);
    XmlVukoObject& operator=(const XmlVukoObject& other) = default;
    virtual ~XmlVukoObject();

    virtual std::string getEncoding() const;
    virtual void setEncoding(const std::string& enc);
    virtual bool isEmpty() const;
    virtual void setEmpty(bool leer);
    virtual long getGlobalInstanceID() const;
    virtual bool operator==(const XmlVukoObject& other) const;
    virtual bool operator==(XmlVukoObject& other);
    virtual bool operator!=(const XmlVukoObject& other) const;
    virtual bool operator!=(XmlVukoObject& other);
    // "(XmlVukoObject:(ID,<id>),(isEmpty,<bool2String>))"
    virtual std::string toString() const;

    // Objects built so far by the two non-copying constructors; never reset.
    static long globalInstanceCounter;

private:
    std::string encoding;
    bool empty;
    long instanceId;
    vuko::logger::Logger* logger;
};

VUKOXML_EXPORT std::ostream& operator<<(std::ostream& out, const XmlVukoObject& object);
VUKOXML_EXPORT std::ostream& operator<<(std::ostream& out, XmlVukoObject& object);

}  // namespace xml
}  // namespace vuko

#endif
